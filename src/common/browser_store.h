// The data-browser item store: the data behind every list and report window.
//
// A browser (platform/browser.h) keeps no data; it asks for each cell. This topic is what it
// asks: per browser, an ordered array of items (the index is the item ID; index 0 is never an
// item, so IDs start at 1), each holding its cells by column property, plus the type of each
// column, the user callbacks that may take over display, sorting and notifications, and the
// opening of nested rows. The list windows fill the store through the setters, then populate
// the browser. A browser's whole content can be saved as an XML property list and read back.
//
// A column is named by its display position (a value below 1024) or by its four-character
// property ID (1024 and above). Getters report whether the value was present and never create
// anything; setters create the store and the item as needed and return the item ID used (a new
// one when 0 was passed).
#pragma once

#include "platform/browser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using platform::BrowserRef;

// The cells of one item under one column property.
struct BrowserProperty {
    std::optional<std::string> text;      // "Text"
    std::optional<int32_t> val;           // "Val"
    std::optional<int32_t> min;           // "Min"
    std::optional<int32_t> max;           // "Max"
    std::optional<int16_t> menu_id;       // "MenuID"
    std::optional<int16_t> btn_val;       // "BtnVal"
    std::optional<uint32_t> date_time;    // "DateTime", seconds since 1904
    std::optional<uint32_t> icon_id;      // "IconID", a four-character icon type
    std::optional<platform::RGBColor> rgb; // "RGB", the text colour
};

// One item (row) of a browser's store.
struct BrowserStoreItem {
    bool is_item = false;      // false for index 0 and for entries read from a file that held
                               // no item dictionary there
    uint32_t parent = 0;       // "Parent": the container row; 0 = a top-level row
    bool container = false;    // "Container": the row opens to show child rows
    std::vector<std::pair<uint32_t, BrowserProperty>> properties; // by property ID
};

// User callbacks: each runs before the store's own handling.
// Item data: return 0 to stop the store from answering itself.
using DBUserItemDataFn = int (*)(BrowserRef browser, uint32_t item, uint32_t property,
                                 platform::BrowserCell& cell, bool set);
// Notification: return 0 to stop the store's own handling.
using DBUserNotificationFn = int (*)(BrowserRef browser, uint32_t item, int message);
// Compare: true when item one sorts before item two.
using DBUserCompareFn = bool (*)(BrowserRef browser, uint32_t one, uint32_t two,
                                 uint32_t property);

// Row-backed lists: a list over an in-memory table answers its cells from the table through this
// function instead of holding texts in the store (no copy per cell). Item k (1 .. the row count)
// is the k-th row listed; the function fills the cell's text or date and returns true when the
// column has a value for that item.
using DBRowCellFn = bool (*)(BrowserRef browser, uint32_t item, uint32_t property,
                             platform::BrowserCell& cell);

// A browser's store.
struct BrowserStore {
    bool has_items = false;                       // 'Arry' exists
    std::vector<BrowserStoreItem> items;          // 'Arry': index = item ID; [0] is no item
    bool has_types = false;                       // 'Prop' exists
    std::vector<std::pair<uint32_t, uint32_t>> types; // 'Prop': property ID -> column type
    DBUserItemDataFn user_item_data = nullptr;    // 'UCBs' slot 0
    DBUserNotificationFn user_notification = nullptr; // 'UCBs' slot 1
    DBUserCompareFn user_compare = nullptr;       // 'UCBs' slot 2
    bool handler_installed = false;               // 'Hand'
    std::vector<std::pair<uint32_t, uint32_t>> handled_events; // event types of the handler
    DBRowCellFn row_cell = nullptr; // the table answering items 1 .. row_count, or none
    uint32_t row_count = 0;
};

// The store of a browser, or nullptr when it has none.
BrowserStore* DBDataStore(BrowserRef browser);

// --- columns ---------------------------------------------------------------------------------
uint32_t DBDataFixPropertyID(BrowserRef browser, uint32_t column);
// The column's type: 'text' when none is stored; 0 for a column that names no property.
uint32_t DBDataGetPropertyType(BrowserRef browser, uint32_t column);
int DBDataSetPropertyType(BrowserRef browser, uint32_t column, uint32_t type);

// --- getters (true when the value was present) -----------------------------------------------
bool DBDataGetText(BrowserRef browser, uint32_t column, uint32_t item, std::string& text);
bool DBDataGetVal(BrowserRef browser, uint32_t column, uint32_t item, int32_t& value);
bool DBDataGetMin(BrowserRef browser, uint32_t column, uint32_t item, int32_t& value);
bool DBDataGetMax(BrowserRef browser, uint32_t column, uint32_t item, int32_t& value);
bool DBDataGetMenuID(BrowserRef browser, uint32_t column, uint32_t item, int16_t& menu);
bool DBDataGetBtnVal(BrowserRef browser, uint32_t column, uint32_t item, int16_t& value);
bool DBDataGetDateTime(BrowserRef browser, uint32_t column, uint32_t item, uint32_t& seconds);
bool DBDataGetIconID(BrowserRef browser, uint32_t column, uint32_t item, uint32_t& icon);
// The colour; all components 0 when missing.
bool DBDataGetRGB(BrowserRef browser, uint32_t column, uint32_t item, platform::RGBColor& rgb);
// The item's container row; 0 when none.
uint32_t DBDataGetParent(BrowserRef browser, uint32_t item);
// The text of a cell, at most 255 characters; empty when there is none.
std::string DBDataGetString(BrowserRef browser, uint32_t column, uint32_t item);

// --- setters (the item ID used) --------------------------------------------------------------
uint32_t DBDataSetText(BrowserRef browser, uint32_t column, uint32_t item,
                       const std::string& text);
uint32_t DBDataSetPString(BrowserRef browser, uint32_t column, uint32_t item,
                          const std::string& text);
uint32_t DBDataSetVal(BrowserRef browser, uint32_t column, uint32_t item, int32_t value);
uint32_t DBDataSetMin(BrowserRef browser, uint32_t column, uint32_t item, int32_t value);
uint32_t DBDataSetMax(BrowserRef browser, uint32_t column, uint32_t item, int32_t value);
uint32_t DBDataSetMenuID(BrowserRef browser, uint32_t column, uint32_t item, int16_t menu);
uint32_t DBDataSetBtnVal(BrowserRef browser, uint32_t column, uint32_t item, int16_t value);
uint32_t DBDataSetDateTime(BrowserRef browser, uint32_t column, uint32_t item,
                           uint32_t seconds);
uint32_t DBDataSetIconID(BrowserRef browser, uint32_t column, uint32_t item, uint32_t icon);
uint32_t DBDataSetRGB(BrowserRef browser, uint32_t column, uint32_t item,
                      const platform::RGBColor& rgb);
// Makes an item a child row of a container row, or a container itself.
uint32_t DBDataSetParent(BrowserRef browser, uint32_t item, uint32_t parent);
uint32_t DBDataSetContainer(BrowserRef browser, uint32_t item, bool container);

// The property of an item in an item array: item 0 appends a new item (and hands its ID back);
// with `create` missing items up to the ID are appended and the property is made. nullptr for
// an ID below 1, or a missing item or property without `create`.
BrowserProperty* DBDataGetItemPropertyDict(std::vector<BrowserStoreItem>* items,
                                           uint32_t property, uint32_t& item, bool create);

// --- the browser -----------------------------------------------------------------------------
void DBDataSetAlternatingRowColors(BrowserRef browser, bool on);
void DBDataSetColumnDividers(BrowserRef browser, bool on);
// Font number (the layouts' numbering), size, style bits; the platform status.
int DBDataSetFontStyle(BrowserRef browser, int16_t font, int16_t size, int16_t style);
int DBDataSetColumnWidth(BrowserRef browser, uint32_t column, int16_t width);
// Reads a column's flags, adds (on) or removes the mask's bits, writes them back.
int DBDataSetFlags(BrowserRef browser, uint32_t column, bool on, uint32_t mask);

void DBDataInstallUserItemNotificationCB(BrowserRef browser, DBUserNotificationFn callback);
void DBDataInstallUserItemDataCB(BrowserRef browser, DBUserItemDataFn callback);
void DBDataInstallUserCompareCB(BrowserRef browser, DBUserCompareFn callback);

// Makes items 1 .. count answer from a table through `cell` (nullptr: no table); the store's own
// items, when any, still answer first. The next populate shows them; removing all rows ends it.
void DBDataSetRowSource(BrowserRef browser, DBRowCellFn cell, uint32_t count);

// Shows the top-level rows and connects the store's callbacks and dispose handling.
int DBDataPopulateBrowser(BrowserRef browser);
// Removes every row from the browser and every item from the store (IDs restart at 1).
int DBDataRemoveAllBrowserItems(BrowserRef browser);
int DBDataToggleContainer(BrowserRef browser, uint32_t item);
int DBDataExpandContainer(BrowserRef browser, uint32_t container);

// Asks for a file and writes the item array there; true when written.
bool DBDataSave(BrowserRef browser);
// Asks for a file and reads it (DBDataRead).
bool DBDataOpen(BrowserRef browser);
// Writes the item array to a file as a property list; true when written.
bool DBDataWrite(BrowserRef browser, const std::string& path);
// Replaces the item array with a file's content and populates the browser; true when the file
// held a property list. A file that cannot be read or parsed changes nothing.
bool DBDataRead(BrowserRef browser, const std::string& path);
// Releases the store of a browser.
void DBDataRelease(BrowserRef browser);

// Event types the store's handler answers for a browser: the browser going away, and the
// process commands 'save', 'svas' and 'open'.
constexpr uint32_t kDBEventClassControl = platform::four_char_code("cntl");
constexpr uint32_t kDBEventClassCommand = platform::four_char_code("cmds");
constexpr uint32_t kDBEventControlDispose = 1000;
constexpr uint32_t kDBEventProcessCommand = 1;
int DBDataInstallEventHandler(BrowserRef browser, uint32_t event_class, uint32_t event_kind);
// The store's handler: true when it handled the event.
bool DBDataEventHandler(BrowserRef browser, uint32_t event_class, uint32_t event_kind,
                        uint32_t command = 0);

// The store's own callbacks, as the browser calls them.
int DBDataItemDataCallback(BrowserRef browser, uint32_t item, uint32_t property,
                           platform::BrowserCell& cell, bool set);
bool DBDataItemCompareCallback(BrowserRef browser, uint32_t one, uint32_t two,
                               uint32_t property);
void DBDataItemNotificationCallback(BrowserRef browser, uint32_t item, int message);

// The value of a text as the lists show amounts and numbers (blanks, sign, currency sign, digits
// with thousands commas, decimals); false for any other text. Lists sort such texts by value.
bool browser_text_number(const std::string& text, double& value);

// In edit mode, writes an edited text into the item record at the field the column maps to.
int SetDBField(BrowserRef browser, uint32_t item, uint32_t column, const std::string& text);

// The row of the item just found in the item row table (or edited in an item list).
inline int32_t g_found = 0;

// Sets every global above back to its value at program start.
inline void reset_browser_store() {
    g_found = 0;
}
