// Data-browser lists: a list view with columns that keeps no data of its own.
//
// The view asks the program for every cell through the item-data callback, orders rows through
// the compare callback and reports edits, clicks, selections and container openings through the
// notification callback. Rows are item IDs (32-bit, never 0); a row may be a container whose
// child rows are added when it is opened and removed when it is closed. Columns are named by a
// property ID (a four-character code such as 'Col1'), have a type (below) and may be editable.
//
// Texts are the system's 8-bit texts; dates are seconds since 1 January 1904, local time.
// Callbacks run on the main thread, inside the event pump. Nothing here throws.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A browser; 0 is none.
using BrowserRef = int32_t;

// A four-character code as a 32-bit number ('text' == four_char_code("text")).
constexpr uint32_t four_char_code(const char (&c)[5]) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
           uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3]));
}
// The four characters of a code, and a code from (at most) four characters.
std::string four_char_text(uint32_t code);
uint32_t four_char_value(std::string_view text);

// Column types.
constexpr uint32_t kBrowserText = four_char_code("text");        // text
constexpr uint32_t kBrowserIconText = four_char_code("ticn");    // icon and text
constexpr uint32_t kBrowserIcon = four_char_code("icnr");        // icon
constexpr uint32_t kBrowserCheckBox = four_char_code("chbx");    // check box
constexpr uint32_t kBrowserDate = four_char_code("date");        // date and time
constexpr uint32_t kBrowserPopup = four_char_code("menu");       // pop-up menu
constexpr uint32_t kBrowserProgress = four_char_code("prog");    // progress bar
constexpr uint32_t kBrowserRank = four_char_code("rank");        // relevance rank
constexpr uint32_t kBrowserSlider = four_char_code("sldr");      // slider

// Properties below 1024 are the view's own questions about a row, not columns.
constexpr uint32_t kBrowserFirstColumnProperty = 1024;
constexpr uint32_t kBrowserItemIsEditable = 3;  // may the row's cells be edited
constexpr uint32_t kBrowserItemIsContainer = 4; // can the row be opened

// Notification messages.
constexpr int kBrowserItemAdded = 1;
constexpr int kBrowserItemRemoved = 2;
constexpr int kBrowserEditStarted = 3;
constexpr int kBrowserEditStopped = 4;
constexpr int kBrowserItemSelected = 5;
constexpr int kBrowserItemDeselected = 6;
constexpr int kBrowserItemDoubleClicked = 7;
constexpr int kBrowserContainerOpened = 8;
constexpr int kBrowserContainerClosing = 9;
constexpr int kBrowserContainerClosed = 10;
constexpr int kBrowserSelectionChanged = 14;

// Column flags.
constexpr uint32_t kBrowserColumnEditable = 1 << 0;   // cells may be edited (text, check box,
                                                      // pop-up, slider)
constexpr uint32_t kBrowserColumnSortable = 1 << 1;   // a click on the header sorts by it
constexpr uint32_t kBrowserColumnMovable = 1 << 2;    // the header may be dragged elsewhere
constexpr uint32_t kBrowserDateRelative = 256;        // dates shown as Today/Yesterday
constexpr uint32_t kBrowserDateTimeOnly = 1024;       // dates shown as their time alone
constexpr uint32_t kBrowserDateSeconds = 2048;        // times shown with their seconds

// Status codes.
constexpr int kBrowserNoErr = 0;
constexpr int kBrowserNotFound = -4960;    // no such browser, column or row
constexpr int kBrowserNotSupported = -4970; // the callback has no value for that property

// One cell's value as handed between the view and the program. On a question (set = false)
// the program fills what it has and marks it; on an edit (set = true) the view fills the value
// the user gave. Only marked values count.
struct BrowserCell {
    bool has_text = false;
    std::string text;
    bool has_value = false; // pop-up choice (1-based), progress, rank, slider
    int32_t value = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    bool has_button = false; // check box: 0 off, 1 on, 2 mixed
    int16_t button = 0;
    bool has_date = false;
    uint32_t date_time = 0; // seconds since 1904
    bool has_menu = false;  // the pop-up menu's number (platform/menus.h)
    int16_t menu_id = 0;
    bool has_icon = false;  // a four-character icon type ('fldr', 'docu', ...)
    uint32_t icon_type = 0;
    bool has_color = false; // the text colour
    RGBColor color;
    bool has_flag = false;  // answers to kBrowserItemIsEditable / kBrowserItemIsContainer
    bool flag = false;
};

// Item data: fills (or takes, when set) one cell; kBrowserNoErr when it answered.
using BrowserItemDataFn = int (*)(BrowserRef browser, uint32_t item, uint32_t property,
                                  BrowserCell& cell, bool set);
// Compare: true when item one sorts before item two by that column.
using BrowserCompareFn = bool (*)(BrowserRef browser, uint32_t one, uint32_t two,
                                  uint32_t property);
// Notification: something happened to a row (0 for messages about no row).
using BrowserNotifyFn = void (*)(BrowserRef browser, uint32_t item, int message);
// Called once when the browser is disposed, before it goes.
using BrowserDisposeFn = void (*)(BrowserRef browser);

struct BrowserColumn {
    uint32_t property = 0; // four-character ID, 1024 or above
    uint32_t type = kBrowserText;
    std::string title;
    int16_t width = 100;
    int16_t min_width = 0;
    int16_t max_width = 0; // 0: no limit
    uint32_t flags = kBrowserColumnSortable;
    int16_t header_alignment = 0; // 0 left, 1 centre, -1 right
};

// Creates a list view over window `window` at `bounds` (port coordinates). A window number of
// 0 makes a top-level view of its own (tests and tools). 0 when the window does not exist.
BrowserRef browser_create(int window, const Rect& bounds);
bool browser_exists(BrowserRef browser);
// Runs the dispose callback, then removes the view.
void browser_dispose(BrowserRef browser);
// The window a browser belongs to (0 for a top-level view).
int browser_window(BrowserRef browser);
void browser_set_bounds(BrowserRef browser, const Rect& bounds);
// Where the view stands in its window's port.
Rect browser_bounds(BrowserRef browser);
// Binds the view's edges to its window's (geometry.h), from where it stands now.
void browser_set_binding(BrowserRef browser, const EdgeBinding& binding);
void browser_show(BrowserRef browser, bool visible);

void browser_set_callbacks(BrowserRef browser, BrowserItemDataFn item_data,
                           BrowserCompareFn compare, BrowserNotifyFn notify);
void browser_set_dispose_handler(BrowserRef browser, BrowserDisposeFn handler);

// Columns are appended at the right unless `position` names a display position (0-based).
int browser_add_column(BrowserRef browser, const BrowserColumn& column, int position = -1);
int browser_remove_column(BrowserRef browser, uint32_t property);
int browser_column_count(BrowserRef browser);
// The property of the column at a display position (0-based); 0 when there is none.
uint32_t browser_column_property(BrowserRef browser, int position);
// The display position of a column; -1 when there is none.
int browser_column_position(BrowserRef browser, uint32_t property);
int browser_set_column_width(BrowserRef browser, uint32_t property, int16_t width);
int16_t browser_column_width(BrowserRef browser, uint32_t property);
uint32_t browser_column_flags(BrowserRef browser, uint32_t property);
int browser_set_column_flags(BrowserRef browser, uint32_t property, uint32_t flags);
int browser_set_column_title(BrowserRef browser, uint32_t property, const std::string& title);
// The title its header shows; empty for a column the browser does not have.
std::string browser_column_title(BrowserRef browser, uint32_t property);

// Adds rows under a container (0: top level), in the order given; an ID already shown is
// skipped. Rows are placed by the sort column when one is set.
int browser_add_items(BrowserRef browser, uint32_t container, const std::vector<uint32_t>& ids);
int browser_remove_items(BrowserRef browser, const std::vector<uint32_t>& ids);
int browser_remove_all_items(BrowserRef browser);
// Asks the program again for the cells of these rows (all rows when `ids` is empty), for one
// property (0: every column).
int browser_update_items(BrowserRef browser, const std::vector<uint32_t>& ids,
                         uint32_t property = 0);
// Rows under a container in display order (0: the top level).
std::vector<uint32_t> browser_items(BrowserRef browser, uint32_t container = 0);
int browser_item_count(BrowserRef browser, bool with_children = false);
bool browser_item_shown(BrowserRef browser, uint32_t item);

int browser_open_container(BrowserRef browser, uint32_t item);
int browser_close_container(BrowserRef browser, uint32_t item);
bool browser_container_open(BrowserRef browser, uint32_t item);

std::vector<uint32_t> browser_selected_items(BrowserRef browser);
// Selects one row (0 clears the selection); notifies like a click.
int browser_select_item(BrowserRef browser, uint32_t item);
// Scrolls so that a row shows, centred in the view when `centred`; kBrowserNotFound when the row
// is not shown.
int browser_reveal_item(BrowserRef browser, uint32_t item, bool centred = true);
// Scrolls back to the first row.
void browser_scroll_to_top(BrowserRef browser);
// The row at the top of the visible area (0 when there is none), for tests.
uint32_t browser_top_visible_item(BrowserRef browser);
// Gives the browser the keyboard focus in its window; whether it has it.
void browser_take_focus(BrowserRef browser);
bool browser_has_focus(BrowserRef browser);

// Sorts by a column, increasing or decreasing, and keeps the rows so ordered as they change.
int browser_set_sort(BrowserRef browser, uint32_t property, bool increasing = true);
uint32_t browser_sort_property(BrowserRef browser);
bool browser_sort_increasing(BrowserRef browser);

void browser_set_alternating_rows(BrowserRef browser, bool on);
void browser_set_column_dividers(BrowserRef browser, bool on);
bool browser_alternating_rows(BrowserRef browser);
bool browser_column_dividers(BrowserRef browser);
// Font by family name ("" the system font), size in points, style bits (1 bold, 2 italic,
// 4 underline).
int browser_set_font(BrowserRef browser, const std::string& family, int size, int style);

// The texts a cell shows, as the view draws it (tests and printing).
std::string browser_cell_display(BrowserRef browser, uint32_t item, uint32_t property);

// Browser models alive in the process: a disposed browser frees its own (tests check for leaks).
int browser_live_models();

// --- Input as a person gives it (tests drive the view with these) ----------------------------
// Clicks a column header (sorts when the column is sortable).
void browser_click_header(BrowserRef browser, uint32_t property);
// Clicks, or double-clicks, a row's cell.
void browser_click_cell(BrowserRef browser, uint32_t item, uint32_t property,
                        bool double_click = false);
// Starts editing a cell as a click on the selected row does, types `text` over it and ends the
// edit with Return (or Escape when `cancel`). False when the cell could not be edited.
bool browser_type_into_cell(BrowserRef browser, uint32_t item, uint32_t property,
                            const std::string& text, bool cancel = false);

// --- Saving a browser's items ---------------------------------------------------------------
// A property-list value: what a browser's items are saved as (an XML property list).
struct PlistNode {
    enum Kind { Bool, Integer, Real, Text, Data, Date, Array, Dict } kind = Bool;
    bool boolean = false;
    int64_t integer = 0;
    double real = 0;
    std::string text; // Text: 8-bit text; Data: the bytes; Date: ISO 8601 as stored
    std::vector<PlistNode> items;                          // Array
    std::vector<std::pair<std::string, PlistNode>> dict;   // Dict, in order of insertion
    // Lookups in a Dict; nullptr when missing.
    const PlistNode* find(std::string_view key) const;

    // Declared here and defaulted in browser.cpp: a node holds pairs of itself, which some
    // compilers cannot check for completeness inside the class.
    PlistNode();
    PlistNode(const PlistNode&);
    PlistNode(PlistNode&&) noexcept;
    PlistNode& operator=(const PlistNode&);
    PlistNode& operator=(PlistNode&&) noexcept;
    ~PlistNode();
};
// Writes a value as an XML property list (UTF-8, tab-indented, CR kept as "&#13;").
std::string plist_write_tree(const PlistNode& root);
// Parses an XML property list; false (and `root` untouched) when the bytes are not one. Depth
// and sizes are bounded.
bool plist_read_tree(std::string_view bytes, PlistNode& root);

} // namespace platform
