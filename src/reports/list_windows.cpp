// List windows. See list_windows.h.
#include "reports/list_windows.h"

#include "common/browser_store.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/toolbar_helpers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/window_placement.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "platform/search_field.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "records/record_windows.h"
#include "reports/card_transactions.h"
#include "reports/key_focus.h"
#include "reports/list_browsers.h"
#include "reports/list_selection.h"
#include "reports/product_matrix.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_dates.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "touchkeys/touchkeys_state.h"

#include <algorithm>
#include <string_view>

namespace {

using K = ListControlKind;

// The columns a browser is made with: id, title, type, width.
struct DescribedColumn {
    // The four characters of the id become the column's property code in add_columns. Other code
    // reaches the column by that code, as list_selection.cpp does with Colc, so the spelling and
    // case of an id must stay in step with its readers.
    const char* id;
    const char* title;
    uint32_t type;
    int16_t width;
};
constexpr uint32_t kText = platform::kBrowserText;
constexpr uint32_t kDate = platform::kBrowserDate;

// Item and contact lists: titles and widths come from the column set.
constexpr DescribedColumn kListColumns[] = {
    {"Col1", "", kText, 100}, {"Col2", "", kText, 100}, {"Col3", "", kText, 100},
    {"Col4", "", kText, 100}, {"Col5", "", kText, 100}, {"Col6", "", kText, 100},
    {"Col7", "", kText, 100}, {"Col8", "", kText, 100}, {"Col9", "", kText, 100},
    {"Cola", "", kText, 100}, {"Colb", "", kText, 100}, {"Colc", "", kText, 100},
};
// The matrix: the item, the row attribute, then one column per column key.
constexpr DescribedColumn kMatrixColumns[] = {
    {"Col1", "Item", kText, 110}, {"Col2", "", kText, 120}, {"Col3", "", kText, 50},
    {"Col4", "", kText, 50},      {"Col5", "", kText, 50},  {"Col6", "", kText, 50},
    {"Col7", "", kText, 50},      {"Col8", "", kText, 50},  {"Col9", "", kText, 50},
    {"ColA", "", kText, 50},      {"ColB", "", kText, 50},  {"ColC", "", kText, 50},
    {"ColD", "", kText, 50},      {"ColE", "", kText, 50},  {"ColF", "", kText, 50},
    {"ColG", "", kText, 50},      {"ColH", "", kText, 50},  {"ColI", "", kText, 50},
    {"ColJ", "", kText, 50},      {"ColK", "", kText, 50},  {"ColL", "", kText, 50},
    {"ColM", "", kText, 50},
};
// The Transactions window: a card log record's fields.
constexpr DescribedColumn kTransactionColumns[] = {
    {"Col1", "Account", kText, 140},      {"Col2", "Auth Code", kText, 80},
    {"Col3", "Amount", kText, 80},        {"Col4", "Invoice", kText, 70},
    {"Col5", "Status", kText, 80},        {"Col6", "Card Type", kText, 110},
    {"Col7", "Time", kDate, 80},          {"Col8", "Date", kDate, 120},
    {"Col9", "Response", kText, 120},     {"Cola", "Record No", kText, 100},
    {"Colb", "Process Data", kText, 100}, {"Colc", "Acq Ref", kText, 100},
    {"Cold", "Ref No", kText, 80},        {"Cole", "Memo", kText, 80},
};

// --- the window descriptions ----------------------------------------------------------------

// "Items": the item list with the item panel below it (600 x 347).
constexpr ListControl kItems[] = {
    {kItemSearchControl, K::Search, 8, 10, 30, 220, "", 0},
    {kListInfoLine, K::Text, 10, 230, 28, 420, "", 0},
    {1133, K::Button, 6, 430, 30, 510, "Sell", 0},
    {1134, K::Button, 6, 520, 30, 592, "Close", 0},
    {kListBrowserControl, K::Browser, 38, 0, 236, 600, "", 0},
    {1140, K::Picture, 242, 8, 340, 108, "", 0},
    {8001, K::Text, 242, 116, 262, 330, "", 0},
    {8002, K::Text, 264, 116, 284, 460, "", 0},
    {8010, K::Text, 286, 116, 306, 330, "", 0},
    {8004, K::Text, 310, 116, 330, 230, "", 0},
    {8007, K::Text, 310, 240, 330, 330, "", 0},
    {8003, K::Text, 242, 340, 262, 400, "", 0},
    {8008, K::Button, 242, 404, 262, 428, "+", 0},
    {8009, K::Button, 242, 432, 262, 456, "-", 0},
    {1132, K::Button, 242, 470, 266, 592, "Add to Order", 0},
    {1135, K::Button, 272, 470, 296, 592, "Information", 0},
};
// "SmallList": the item list without its panel.
constexpr ListControl kSmallItems[] = {
    {kItemSearchControl, K::Search, 8, 10, 30, 220, "", 0},
    {kListInfoLine, K::Text, 10, 230, 28, 420, "", 0},
    {1134, K::Button, 6, 520, 30, 592, "Close", 0},
    {kListBrowserControl, K::Browser, 38, 0, 347, 600, "", 0},
    {1132, K::Button, 6, 430, 30, 510, "Add", 0},
};
// "Contacts": the contact list with the contact panel below it (600 x 347).
constexpr ListControl kContacts[] = {
    {kContactSearchControl, K::Search, 8, 10, 30, 220, "", 0},
    {kListInfoLine, K::Text, 10, 230, 28, 500, "", 0},
    {2134, K::Button, 6, 520, 30, 592, "Close", 0},
    {kListBrowserControl, K::Browser, 38, 0, 236, 600, "", 0},
    {2140, K::Picture, 242, 8, 340, 108, "", 0},
    {8101, K::Text, 242, 116, 262, 330, "", 0},
    {8102, K::Text, 264, 116, 284, 330, "", 0},
    {8103, K::Text, 242, 340, 322, 460, "", 0},
    {8104, K::Text, 286, 116, 306, 330, "", 0},
    {8105, K::Text, 308, 116, 328, 330, "", 0},
    {2132, K::Button, 242, 470, 266, 592, "Start Order", 0},
    {2133, K::Button, 272, 470, 296, 592, "Select", 0},
};
// "SmallContact": the contact list without its panel.
constexpr ListControl kSmallContacts[] = {
    {kContactSearchControl, K::Search, 8, 10, 30, 220, "", 0},
    {kListInfoLine, K::Text, 10, 230, 28, 420, "", 0},
    {2133, K::Button, 6, 430, 30, 510, "Select", 0},
    {2134, K::Button, 6, 520, 30, 592, "Close", 0},
    {kListBrowserControl, K::Browser, 38, 0, 347, 600, "", 0},
};
// "SmallOrderList": the order list (600 x 400); buttons under their old and new numbers.
constexpr ListControl kOrders[] = {
    {kOrderListTitleControl, K::Text, 8, 150, 30, 450, "Active Orders", 0},
    {kOrderSearchControl, K::Search, 40, 10, 62, 220, "", 0},
    {1602, K::Button, 39, 230, 63, 310, "Search", 0},
    {kListBrowserControl, K::Browser, 70, 0, 360, 600, "", 0},
    {1604, K::Button, 368, 10, 392, 120, "In Process", 0},
    {1605, K::Button, 368, 130, 392, 240, "Active", 0},
    {1606, K::Button, 368, 250, 392, 360, "Take Order", 0},
    {1706, K::Button, 368, 370, 392, 480, "Open Order", 0},
    {1603, K::Button, 368, 490, 392, 592, "Close", 0},
};
// "Reports": the report window (1000 x 800). The report pop-up 5011 and the search-column pop-up
// 5012 are made by make_report_browser_buttons; toolbar 9 is attached by database, and what
// stands above the browser moves down below it. Left column: report (5011), search type (5003)
// and search column (5012) pop-ups; beside them the date range and its two dates; right: the
// title, subtitle and date line, then the found line.
constexpr ListControl kReports[] = {
    {2, K::Edit, 0, 0, 1, 1, "", 0}, // takes the focus after a run
    {kSearchTypeControl, K::Popup, 45, 20, 65, 180, "", kSearchTypeMenu},
    {kDateRangeControl, K::Popup, 20, 200, 40, 380, "", kDateRangeMenu},
    {21, K::Text, 47, 200, 63, 240, "From", 0},
    {19, K::Clock, 45, 242, 65, 372, "", 0},
    {22, K::Text, 47, 380, 63, 404, "To", 0},
    {20, K::Clock, 45, 406, 65, 536, "", 0},
    {27, K::Text, 8, 560, 36, 990, "", 0},
    {28, K::Text, 38, 560, 60, 990, "", 0},
    {29, K::Text, 62, 560, 82, 990, "", 0},
    {32, K::Text, 75, 200, 95, 372, "", 0}, // beside the search-column pop-up, not under it
    {33, K::Text, 75, 380, 95, 550, "", 0},
    {41, K::Text, 84, 560, 100, 990, "", 0},
    {kListBrowserControl, K::Browser, 106, 0, 762, 1000, "", 0},
    {5007, K::Button, 768, 10, 792, 100, "Run", 0},
    {5008, K::Button, 768, 110, 792, 200, "Restore", 0},
    {1609, K::Button, 768, 210, 792, 300, "Print", 0},
    {1612, K::Button, 768, 310, 792, 400, "Export", 0},
    {1610, K::Button, 768, 410, 792, 520, "Customize", 0},
    {1611, K::Button, 768, 530, 792, 640, "Save Layout", 0},
    {5111, K::Button, 768, 800, 792, 890, "Help", 0},
    {1608, K::Button, 768, 900, 792, 990, "Close", 0},
};
// "Matrix": the product matrix (200 x 100).
constexpr ListControl kMatrix[] = {
    {kMatrixProductLine, K::Text, 4, 4, 22, 196, "", 0},
    {kListBrowserControl, K::Browser, 26, 0, 100, 200, "", 0},
};
// "Transactions": the day's card transactions.
constexpr ListControl kTransactions[] = {
    {kTransactionSearchControl, K::Search, 8, 10, 30, 250, "", 0},
    {kTransactionFindButton, K::Button, 6, 260, 30, 340, "Find", 0},
    {kListBrowserControl, K::Browser, 38, 0, 400, 900, "", 0},
};

// Pairs a window's description with its columns, because ListWindowDescription is handed around
// without them. The span owns nothing; it points at the constant arrays above, which live as long
// as the program.
struct Described {
    ListWindowDescription d;
    std::span<const DescribedColumn> columns; // made with the window; none: made later
};

// The order list and the report window have no columns here; database deals with theirs through
// SetColumnName and AddColumns once the browser exists. TouchKeyList shares the controls and
// columns of Items and differs in name and title. The names are the keys by which described finds
// an entry.
const Described kDescriptions[] = {
    {{"Items", "Items", 347, 600, kItems}, kListColumns},
    {{"SmallList", "Items", 347, 600, kSmallItems}, kListColumns},
    {{"TouchKeyList", "Assign Item to TouchKey", 347, 600, kItems}, kListColumns},
    {{"Contacts", "Contacts", 347, 600, kContacts}, kListColumns},
    {{"SmallContact", "Contacts", 347, 600, kSmallContacts}, kListColumns},
    {{"SmallOrderList", "Orders", 400, 600, kOrders}, {}},
    {{"Reports", "Reports", 800, 1000, kReports}, {}},
    {{"Matrix", "Matrix", 100, 200, kMatrix}, kMatrixColumns},
    {{"Transactions", "Transactions", 400, 900, kTransactions}, kTransactionColumns},
};

// The match is exact, case included. The pointer leads into the constant table, so callers may
// keep it and must not free it.
const Described* described(const std::string& name) {
    for (const Described& e : kDescriptions)
        if (name == e.d.name) return &e;
    return nullptr;
}

void add_columns(platform::BrowserRef browser, std::span<const DescribedColumn> columns) {
    // Columns are added in array order. An empty span leaves the browser without columns.
    for (const DescribedColumn& d : columns) {
        platform::BrowserColumn c;
        c.property = platform::four_char_value(d.id);
        c.title = d.title;
        c.type = d.type;
        c.width = d.width;
        platform::browser_add_column(browser, c);
    }
}

const ListControl* described_control(const ListWindowDescription& d, int number) {
    // Browser entries are passed over even when their number matches, so a caller gets a control
    // whose bounds can be asked for by number.
    for (const ListControl& c : d.controls)
        if (c.number == number && c.kind != K::Browser) return &c;
    return nullptr;
}

// The report window's toolbar lies over the top of its content: what stands above the browser
// moves down by the toolbar's height, and the browser's top with it.
void below_toolbar(int window, const ListWindowDescription& d, platform::BrowserRef browser) {
    // Without a toolbar the window stays exactly as described, and report_band later measures 0.
    const int band = platform::window_toolbar_height(window);
    if (band <= 0) return;
    const ListControl* list = nullptr;
    for (const ListControl& c : d.controls)
        if (c.kind == K::Browser) list = &c;
    // The browser's described top is the dividing line between what moves and what stays, so a
    // description without a browser is left alone.
    if (!list) return;
    // Moved at the described size, where the edge bindings put everything as described, then
    // given back the window's own size (a batch run's window has no height at all).
    const platform::Rect own = platform::window_bounds(window);
    platform::size_window(window, d.width, d.height);
    // With a toolbar 50 high, the date range pop-up goes from top 20 to 70. The buttons at 768
    // start below the browser's top of 106, so they keep their place.
    for (const ListControl& c : d.controls)
        if (c.kind != K::Browser && c.top < list->top)
            platform::set_control_bounds(window, c.number,
                                         platform::make_rect(int16_t(c.top + band), c.left,
                                                             int16_t(c.bottom + band), c.right));
    // The bottom stays where it was, so the browser gives up the height the toolbar takes: with 50
    // it spans 156 to 762 instead of 106 to 762.
    platform::browser_set_bounds(browser, platform::make_rect(int16_t(list->top + band), list->left,
                                                              list->bottom, list->right));
    platform::size_window(window, own.width(), own.height());
}

// How far the report window's top controls stand below where they are described (the toolbar).
int report_band() {
    const int w = kReportBrowserWindow;
    // The shift is measured from the date range pop-up, which below_toolbar moves with the other
    // top controls. Described at 20 and found at 70, it gives 50. The answer is therefore right
    // only after below_toolbar has run; before that it is 0.
    const ListWindowDescription* d = list_window_description("Reports");
    const ListControl* c = d ? described_control(*d, kDateRangeControl) : nullptr;
    if (!c || !platform::control_exists(w, c->number)) return 0;
    return std::max(0, platform::control_bounds(w, c->number).top - c->top);
}

// Shows a value in a pop-up of the report window when its menu has a choosable item there.
void show_choice(int control, int16_t menu, int value) {
    const int w = kReportBrowserWindow;
    // The range is tested before the menu is asked about the item. A value that is out of range, a
    // separator or an untitled item leaves the pop-up showing what it showed before.
    if (!platform::control_exists(w, control) || value < 1 || value > platform::menu_count(menu) ||
        platform::menu_item_is_separator(menu, int16_t(value)) ||
        platform::menu_item_title(menu, int16_t(value)).empty())
        return;
    platform::set_control_value(w, control, value);
}

int make_control(int window, const ListControl& c) {
    const platform::Rect r = platform::make_rect(c.top, c.left, c.bottom, c.right);
    using platform::ControlKind;
    // Kinds with a title pass it on; a pop-up passes its menu number instead. Browser yields 0
    // because build_from_description makes the browser itself, needing its reference for the
    // columns and the binding.
    switch (c.kind) {
    case K::Search:
        return platform::create_control(window, c.number, ControlKind::SearchField, r, c.title);
    case K::Edit:
        return platform::create_control(window, c.number, ControlKind::EditText, r, c.title);
    case K::Text:
        return platform::create_control(window, c.number, ControlKind::StaticText, r, c.title);
    case K::Button:
        return platform::create_control(window, c.number, ControlKind::PushButton, r, c.title);
    case K::Picture:
        return platform::create_control(window, c.number, ControlKind::ImageWell, r, c.title);
    case K::Clock:
        return platform::create_control(window, c.number, ControlKind::Clock, r, c.title);
    case K::Popup:
        return platform::create_popup_button(window, c.number, r, c.menu);
    case K::Browser:
        return 0;
    }
    return 0;
}

// The default size (height, width) and window of each kind.
struct KindEntry {
    // Links a list kind to the window it lives in. The kind also serves as the index of the
    // window's browser in gHIBrowser_A, while the window number indexes g_windowopen_A; the two
    // must not be mixed up.
    int kind;
    int window;
};
constexpr KindEntry kKinds[] = {
    {kItemListKind, kItemListWindow},   {kContactListKind, kContactListWindow},
    {kOrderListKind, kOrderListWindow}, {kReportListKind, kReportBrowserWindow},
    {kMatrixListKind, kMatrixWindow},   {kTransactionListKind, kCardLogWindow},
};

std::string count_text(int32_t n) {
    // The system's number text: a leading blank before a non-negative number.
    return n >= 0 ? " " + std::to_string(n) : std::to_string(n);
}

void panel_font(int window, int control, platform::TextJust just) {
    platform::ControlFont f;
    f.font = platform::kArialFont;
    f.size = 16;
    f.just = just;
    platform::set_control_font(window, control, f);
}

// Order list: title and buttons by the history mode, on the build and the refresh road alike.
void order_list_title() {
    const int w = kOrderListWindow;
    platform::ControlFont f;
    f.font = platform::kArialFont;
    f.size = 16;
    f.just = platform::TextJust::Center;
    platform::set_control_font(w, kOrderListTitleControl, f);
    // Both buttons start disabled and are enabled again in one case alone: no history shown and
    // the in-process preference set. A change to a history therefore cannot leave them enabled
    // from before.
    platform::set_control_enabled(w, 1606, false);
    platform::set_control_enabled(w, 1706, false);
    // 0 is the plain list, 1 the history of an item and 2 the history of a contact. The two
    // histories take their name from the current item or contact field and switch gAT to the sales
    // order tab. Another value keeps the title as it stands.
    switch (g_browser_history) {
    case 0:
        if (g_pref_A[kPrefSendToInProcess] == 1) {
            platform::set_control_text(w, kOrderListTitleControl, "In Process Orders");
            platform::set_control_enabled(w, 1606, true);
            platform::set_control_enabled(w, 1706, true);
        } else {
            platform::set_control_text(w, kOrderListTitleControl, "Active Orders");
        }
        break;
    case 1:
        platform::set_control_text(w, kOrderListTitleControl,
                                   "History for " + field_cell(1, kItemsTab));
        gAT = kSalesOrderTab;
        break;
    case 2:
        platform::set_control_text(w, kOrderListTitleControl,
                                   "History for " + field_cell(2, kContactsTab));
        gAT = kSalesOrderTab;
        break;
    default:
        break;
    }
}

// The order list's search field: accepted, it is the window's Return (the list's function:
// search, or pick the order for what asked); cancelled (emptied), the list shows every order.
void attach_order_search(int window) {
    // The two events take different ways: accepting queues the Return command, so the search runs
    // when the queue is worked off, while cancelling calls find_OrderList at once from inside the
    // handler.
    platform::set_search_field_handler(window, kOrderSearchControl,
                                       [](int, int, int event, const std::string&) {
                                           if (event == platform::kSearchAccepted)
                                               queue_command(kReturnTypedCommand);
                                           if (event == platform::kSearchCancelled)
                                               find_OrderList();
                                       });
}

// Brings an open list window forward and refreshes it by kind.
void refresh_open(int kind, int window) {
    platform::show_window(window);
    platform::select_window(window);
    switch (kind) {
    case kItemListKind:
        // The first argument 0 stands for the window's own browser. The text still in the search
        // field is used again, so the user's filter survives when the window is brought back.
        item_Browser(0, platform::control_text(window, kItemSearchControl));
        break;
    case kContactListKind:
        contact_Browser(0, platform::control_text(window, kContactSearchControl));
        break;
    case kOrderListKind:
        // The kept text is put into the field first because the fill below reads the field, not
        // the buffer. The columns are named before the rows are filled, in the same order as when
        // database builds the window.
        platform::set_control_text(window, kOrderSearchControl, g_array_A[kKeptOrderSearchSlot]);
        SetColumnName(gHIBrowser_A[kOrderListKind]);
        title_order_list_columns(gHIBrowser_A[kOrderListKind]);
        fill_list(platform::control_text(window, kOrderSearchControl));
        break;
    case kMatrixListKind:
        FillMatrixBrowser(gHIBrowser_A[kMatrixListKind]);
        break;
    // Other kinds, the report window among them, are just brought forward; their rows stay as they
    // are.
    default:
        break;
    }
}

} // namespace

const ListWindowDescription* list_window_description(const std::string& name) {
    const Described* e = described(name);
    return e ? &e->d : nullptr;
}

// Gives 0 for an unknown kind, which database takes as a reason to stop.
int list_window_of_kind(int kind) {
    for (const KindEntry& e : kKinds)
        if (e.kind == kind) return e.window;
    return 0;
}

const ListWindowDescription* list_description_of_kind(int kind, bool small) {
    switch (kind) {
    case kItemListKind:
        // Key assignment wins over the small layout: while g_assign_keypad is 1, the item list has
        // its full panel whatever `small` says. The order, report, matrix and transaction kinds
        // have a single layout and ignore `small`.
        if (g_assign_keypad == 1) return list_window_description("TouchKeyList");
        return list_window_description(small ? "SmallList" : "Items");
    case kContactListKind:
        return list_window_description(small ? "SmallContact" : "Contacts");
    case kOrderListKind:
        return list_window_description("SmallOrderList");
    case kReportListKind:
        return list_window_description("Reports");
    case kMatrixListKind:
        return list_window_description("Matrix");
    case kTransactionListKind:
        return list_window_description("Transactions");
    default:
        return nullptr;
    }
}

platform::BrowserRef build_from_description(int window, const ListWindowDescription& d,
                                            const platform::Rect& bounds) {
    // Made at the description's size with its controls where the description puts them, bound
    // to the window's edges: the browser stretches with the window, the controls below it keep
    // their distance to its bottom, the rest stay. Then the window takes its own size; every
    // later resize follows the same rule.
    const platform::Rect first =
        platform::make_rect(bounds.top, bounds.left, bounds.top + d.height, bounds.left + d.width);
    // A failed creation returns 0, which database reads as no browser and leaves before it marks
    // the window open.
    if (platform::create_window(window, platform::WindowKind::Document, first, d.title) != 0)
        return 0;
    // Hidden while controls are added and moved. database shows it at the end, unless it was
    // called with noShow.
    platform::hide_window(window);
    // The browser's bottom is found in a pass of its own because controls may stand before the
    // browser in the array. With no browser in the description, 32767 lies below any described
    // control, so none is tied to the window's bottom.
    int browser_bottom = 32767;
    for (const ListControl& c : d.controls)
        if (c.kind == K::Browser) browser_bottom = c.bottom;
    // In the Items layout, 347 high, the browser spans 38 to 236 and the picture 242 to 340. In a
    // window 447 high the browser reaches 336 and the picture stands at 342 to 440: the list takes
    // the extra height, the panel just moves.
    platform::EdgeBinding stretches;
    stretches.right = stretches.bottom = true;
    platform::EdgeBinding follows_bottom;
    follows_bottom.top = follows_bottom.bottom = true;
    platform::BrowserRef browser = 0;
    for (const ListControl& c : d.controls) {
        if (c.kind == K::Browser) {
            browser = platform::browser_create(
                window, platform::make_rect(c.top, c.left, c.bottom, c.right));
            // The description carries no columns, so its table entry is looked up again by name. A
            // description with a name not in the table gets a browser without columns.
            if (const Described* e = described(d.name)) add_columns(browser, e->columns);
            platform::browser_set_binding(browser, stretches);
        } else {
            make_control(window, c);
            // The small item and contact lists have a browser reaching to the window's bottom at
            // 347, so no control of theirs follows it. In the order list the button row at 368
            // lies below 360 and does.
            if (c.top >= browser_bottom)
                platform::set_control_binding(window, c.number, follows_bottom);
        }
    }
    // Resizing comes last because the bindings move what exists at that moment; a control made
    // afterwards would stand at its described place in a window of another size.
    platform::size_window(window, bounds.width(), bounds.height());
    return browser;
}

int database(int noShow, int small, int kind) {
    up::handle_edit(0);
    up::checkkeyboard(1);
    // Three things ask for the small layout: the preference, the caller, or the Option key held
    // down while the window is opened.
    const bool use_small = g_pref_A[kPrefSmallListWindows] != 0 || small != 0 ||
                           (platform::current_modifiers() & platform::kOptionModifier) != 0;
    const int window = list_window_of_kind(kind);
    const ListWindowDescription* d = list_description_of_kind(kind, use_small);
    // Transactions have a window and a description in the tables but are turned away here, before
    // anything is created. Each return of this function is 0, so whether a list stands is told by
    // g_windowopen_A and gHIBrowser_A, not by the result.
    if (window == 0 || kind == kTransactionListKind || !d) return 0;

    // An open window is never rebuilt: a changed small-list preference or key assignment shows in
    // its layout only after it has been closed. With noShow the rows stay untouched too, and the
    // order list has just its title and buttons renewed.
    if (platform::window_exists(window) && g_windowopen_A[window] != 0) {
        if (noShow == 0) refresh_open(kind, window);
        if (kind == kOrderListKind) order_list_title();
        return 0;
    }

    platform::Rect bounds;
    // The report window is centred by the preference that adjusts it to the screen.
    const int mode = kind == kReportListKind && g_pref_A[kPrefAutoAdjustOrderLayout] == 1 ? 2 : 0;
    // SetWindowSize fills `bounds`, starting from the description's height and width, so the batch
    // case below has to come after it to override the result.
    SetWindowSize(mode, window, bounds, d->height, d->width);
    // Equal top and bottom make the height 0. The layout does not suffer: build_from_description
    // still makes the window at its described height and shrinks it at the end.
    if (kind == kReportListKind && noShow != 0) {
        // Reports run in a batch: off screen, no height.
        bounds.top = -100;
        bounds.bottom = -100;
    }
    const platform::BrowserRef browser = build_from_description(window, *d, bounds);
    if (browser == 0) return 0;
    // The matrix has a fixed size of 14. For the others the mask keeps the low 15 bits of the
    // preference, so the size fits int16_t and cannot be negative.
    const int16_t font_size =
        kind == kMatrixListKind ? 14 : int16_t(g_pref_A[kPrefListFontSize] & 0x7FFF);
    DBDataSetFontStyle(browser, int16_t(platform::kArialFont), font_size, 0);
    // Both entries are needed before the steps below: showrecords writes the count line only where
    // the flag is 1, and the notification callback recognises a browser by its slot in
    // gHIBrowser_A.
    g_windowopen_A[window] = 1;
    gHIBrowser_A[size_t(kind)] = browser;

    switch (kind) {
    case kItemListKind:
        g_browser_report = 1;
        set_browser_dimensions(0, kItemsTab);
        // The empty search text lists every row, so a new item or contact window starts with the
        // whole table.
        item_Browser(browser, "");
        break;
    case kContactListKind:
        g_browser_report = 21;
        set_browser_dimensions(0, kContactsTab);
        contact_Browser(browser, "");
        break;
    case kOrderListKind:
        set_browser_dimensions(0, gAT);
        SetColumnName(browser);
        title_order_list_columns(browser);
        // The order list is different: it opens with the last search still applied, and the same
        // text is put into its field further down so that field and rows agree.
        fill_list(g_array_A[kKeptOrderSearchSlot]);
        break;
    case kReportListKind:
        set_browser_dimensions(0, gAT);
        // The report window gets its columns here but no rows; no report is run by opening it.
        AddColumns(browser, 1);
        break;
    case kMatrixListKind:
        FillMatrixBrowser(browser);
        break;
    default:
        break;
    }
    // Comes after the columns exist, since it sets types and flags on them by property code, and
    // after the first fill, since it ends by populating the browser.
    InitialiseBrowser(browser, kind);
    up::InstallMyWindowHandler(window);

    switch (kind) {
    case kItemListKind:
        SetControlFocus(window, kItemSearchControl, 1);
        set_browser_dimensions(1, kItemsTab);
        // The count is that of the whole table. It matches the list because the fill above used no
        // filter.
        showrecords(window, " Items : " + count_text(DBCount(kItemsTab)));
        for (int c : {8001, 8002, 8010})
            panel_font(window, c, platform::TextJust::Left);
        for (int c : {8003, 8004, 8007})
            panel_font(window, c, platform::TextJust::Right);
        // In a new window no item has been chosen yet, so the buttons that act on one start
        // disabled. The contact list does the same with its two below.
        platform::set_control_enabled(window, 1132, false);
        platform::set_control_enabled(window, 1135, false);
        break;
    case kContactListKind:
        set_browser_dimensions(1, kContactsTab);
        showrecords(window, " Contacts : " + count_text(DBCount(kContactsTab)));
        SetControlFocus(window, kContactSearchControl, 1);
        platform::set_control_enabled(window, 2132, false);
        platform::set_control_enabled(window, 2133, false);
        break;
    case kOrderListKind:
        platform::set_control_text(window, kOrderSearchControl, g_array_A[kKeptOrderSearchSlot]);
        attach_order_search(window);
        break;
    case kReportListKind:
        // The report window does not start on the sales order tab; it falls back to the sales
        // journal. This has to precede the report menu, which is built for the tab in gAT.
        if (gAT == kSalesOrderTab) gAT = kSalesJournalTab;
        up::build_report_menu(int16_t(gAT));
        // The order matters. The toolbar must be attached before below_toolbar can read its
        // height, and the top controls must be moved before make_report_browser_buttons, which
        // takes the shift from them. Made earlier, the two pop-ups would stay at 20 and 75, under
        // the toolbar.
        up::BuildToolbar(9);
        if (gEM == 0) up::toolbar_item_enable(5, 1, false);
        ToolbarAttachToWindow(9, window, 1);
        below_toolbar(window, *d, browser);
        make_report_browser_buttons();
        // Hidden together with the search-column pop-up until show_report_search_choices brings
        // both back.
        platform::hide_control(window, kSearchTypeControl);
        break;
    default:
        break;
    }
    // Shown last, so the user does not see the list being filled and the controls being moved.
    if (noShow == 0) {
        platform::show_window(window);
        platform::select_window(window);
    }
    if (kind == kOrderListKind) order_list_title();
    return 0;
}

int InitialiseBrowser(platform::BrowserRef browser, int kind) {
    using platform::four_char_code;
    // Two naming schemes meet here: the order list and the report browser use C001-style codes,
    // the other lists Col1-style ones. Types must be set with the codes the browser's columns were
    // made with.
    if (kind != kOrderListKind && kind != kReportListKind) {
        // Col7 and Col8 are left out because the transaction list has its time and date there,
        // made as date columns. The item and contact lists, where both are plain text, set them
        // just below.
        for (const char* id : {"Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Col9", "Cola",
                               "Colb", "Colc", "Cold", "Cole"})
            DBDataSetPropertyType(browser, platform::four_char_value(id), platform::kBrowserText);
        if (kind == kItemListKind || kind == kContactListKind) {
            DBDataSetPropertyType(browser, four_char_code("Col7"), platform::kBrowserText);
            DBDataSetPropertyType(browser, four_char_code("Col8"), platform::kBrowserText);
        }
    } else {
        // C014 is the date column of the order list and the reports. The relative flag is set on
        // the column itself, so it is needed once per browser and not with each fill.
        const uint32_t date = four_char_code("C014");
        DBDataSetPropertyType(browser, date, platform::kBrowserDate);
        DBDataSetFlags(browser, date, true, platform::kBrowserDateRelative);
    }
    DBDataSetAlternatingRowColors(browser, true);
    DBDataSetColumnDividers(browser, true);
    // The transaction list goes its own way from here: it shares the look set above but gets
    // neither the list callback nor the populate call below, and the result is that of its own
    // setup.
    if (kind == kTransactionListKind) return initialise_transaction_browser(browser);
    // Installed before the browser is populated. From here on, a selection or double-click in the
    // list arrives in list_selection.cpp.
    DBDataInstallUserItemNotificationCB(browser, DBItemListNotificationCallback);
    DBDataPopulateBrowser(browser);
    return 0;
}

void showrecords(int window, const std::string& text) {
    // The range is tested first so that the array is not read outside its bounds. A window that is
    // not open is passed over silently, so callers need not check.
    if (window >= 0 && window <= kLastWindowNumber && g_windowopen_A[window] == 1)
        platform::set_control_text(window, kListInfoLine, text);
}

void make_report_browser_buttons() {
    const int w = kReportBrowserWindow;
    // Callers may come here without a report window; then nothing is made.
    if (!platform::window_exists(w)) return;
    // An existing pair is disposed of first, so the function can run again without two controls
    // under the same number.
    for (int c : {kReportPopupControl, kSearchColumnPopupControl})
        if (platform::control_exists(w, c)) platform::dispose_control(w, c);
    platform::ControlFont f;
    f.size = 11;
    f.just = platform::TextJust::Left;
    // Read before the pop-ups are placed, so they line up with the controls already moved. With a
    // shift of 50 they stand at 70 to 90 and 125 to 145. The gap between them belongs to the
    // search-type pop-up, described at 45 to 65.
    const int16_t band = int16_t(report_band());
    platform::create_popup_button(
        w, kReportPopupControl,
        platform::make_rect(int16_t(20 + band), 20, int16_t(40 + band), 180), kReportNameMenu);
    platform::create_popup_button(
        w, kSearchColumnPopupControl,
        platform::make_rect(int16_t(75 + band), 20, int16_t(95 + band), 180), kSearchColumnMenu);
    platform::set_control_font(w, kReportPopupControl, f);
    platform::set_control_font(w, kSearchColumnPopupControl, f);
    platform::hide_control(w, kSearchColumnPopupControl);
    // New pop-ups know nothing of the current state, so the chosen report and search column are
    // set again from the globals.
    show_report_choices();
}

void show_report_choices() {
    // The menu counts from 1, the report number from the base of its group: with a base of 20,
    // report 21 shows item 1. A report equal to the base gives 0, which show_choice ignores.
    show_choice(kReportPopupControl, kReportNameMenu, g_browser_report - g_browser_report_base);
    // The session range has no menu item under its own number; it is shown as the item it shares
    // with the log.
    show_choice(kDateRangeControl, kDateRangeMenu,
                g_date_range == kRangeSession ? kRangeSessionOrLog : g_date_range);
    show_choice(kSearchTypeControl, kSearchTypeMenu, g_search_type);
    // Item 1 stands for no particular column, so columns are one further down: column 1 is item 2
    // and column 12 is item 13. A field outside 1 to 12 shows item 1.
    show_choice(kSearchColumnPopupControl, kSearchColumnMenu,
                g_browsersearchfield >= 1 && g_browsersearchfield <= 12 ? g_browsersearchfield + 1
                                                                        : 1);
}

// Undoes the hiding done while the report window was built. Each pop-up is tested for existence,
// and the values are set again afterwards because the search globals may have changed while the
// pop-ups were hidden.
void show_report_search_choices() {
    const int w = kReportBrowserWindow;
    if (!platform::window_exists(w)) return;
    for (int c : {kSearchTypeControl, kSearchColumnPopupControl})
        if (platform::control_exists(w, c)) platform::show_control(w, c);
    show_report_choices();
}
