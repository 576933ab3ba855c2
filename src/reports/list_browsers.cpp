// List browsers. See list_browsers.h.
#include "reports/list_browsers.h"

#include "common/browser_store.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "records/record_windows.h"
#include "reports/list_windows.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "storage/dynamic_arrays.h"
#include "storage/record_cache.h"
#include "storage/row_readers.h"

#include <array>

namespace {

// The rows each list shows, browser item k = entry k - 1.
std::vector<int32_t> g_item_rows;
std::vector<int32_t> g_contact_rows;
std::vector<int32_t> g_order_rows;

// Maps a list kind to its row vector; null for any other kind, which callers must test.
std::vector<int32_t>* rows_of(int kind) {
    switch (kind) {
    case kItemListKind:
        return &g_item_rows;
    case kContactListKind:
        return &g_contact_rows;
    case kOrderListKind:
        return &g_order_rows;
    default:
        return nullptr;
    }
}

// The upper-case table, read once from the one the program keeps.
const std::array<unsigned char, 256>& upper_table() {
    // Built on first use and then fixed, so the search loops index an array instead of calling
    // upper_char for each character.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[size_t(c)] = upper_char(static_cast<unsigned char>(c));
        return t;
    }();
    return table;
}

// A stored length-prefixed text, in place.
std::string_view fixed_view(const uint8_t* field, int width) {
    if (!field || width <= 1) return {};
    // The first byte is the length. It is limited to the field's width less that byte, so a length
    // of 200 in a 16-byte field yields 15 characters and never reads into the next column.
    const size_t n = std::min<size_t>(field[0], size_t(width - 1));
    return {reinterpret_cast<const char*>(field) + 1, n};
}

// Column 1-12 of a row of the item or contact row table, in place.
std::string_view record_row_view(const uint8_t* e, int column) {
    if (!e || column < 1 || column > 12) return {};
    if (column == 1) return fixed_view(e + kRowKey, kKeyWidth);
    // Column 1 is the key, columns 2-4 are wide and 5-12 narrow, each group counted from its own
    // start: column 3 is the second wide field and column 5 the first narrow one.
    if (column <= 4) return fixed_view(e + kRowWideColumns + (column - 2) * kWideWidth, kWideWidth);
    return fixed_view(e + kRowNarrowColumns + (column - 5) * kNarrowWidth, kNarrowWidth);
}

// Column 1-12 of an order list row, in place.
std::string_view order_row_view(const uint8_t* e, int column) {
    if (!e || column < 1 || column > 12) return {};
    const OrderListField& f = kOrderListFields[size_t(column - 1)];
    return fixed_view(e + f.offset, f.width);
}

// True when `needle` (upper-cased) occurs in `hay` upper-cased; the empty needle always does.
bool contains_upper(std::string_view hay, std::string_view needle) {
    // Folds only hay, so the needle must already be in upper case; a lower-case letter in it would
    // not match.
    if (needle.empty()) return true;
    if (needle.size() > hay.size()) return false;
    const auto& up = upper_table();
    const auto first = static_cast<unsigned char>(needle[0]);
    // The bound keeps hay[i + j] inside the text: with 5 characters and a needle of 3, the last
    // start tried is 2.
    for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
        if (up[static_cast<unsigned char>(hay[i])] != first) continue;
        size_t j = 1;
        while (j < needle.size() &&
               up[static_cast<unsigned char>(hay[i + j])] == static_cast<unsigned char>(needle[j]))
            ++j;
        if (j == needle.size()) return true;
    }
    return false;
}

// The list filter over one row's twelve columns.
template <typename View> bool listed(const uint8_t* e, std::string_view needle, View view) {
    if (needle.empty()) return true;
    for (int c = 1; c <= 12; ++c)
        if (contains_upper(view(e, c), needle)) return true;
    return false;
}

// Turns a browser property into a column number counted from 1, so Cola gives 10; 0 means the
// property is not in the list.
uint32_t column_index(uint32_t property, const char* const* ids, int count) {
    for (int i = 0; i < count; ++i)
        if (property == platform::four_char_value(ids[i])) return uint32_t(i + 1);
    return 0;
}

constexpr const char* kListIds[] = {"Col1", "Col2", "Col3", "Col4", "Col5", "Col6",
                                    "Col7", "Col8", "Col9", "Cola", "Colb", "Colc"};
constexpr const char* kOrderIds[] = {"C001", "C002", "C003", "C004", "C005", "C006", "C007",
                                     "C008", "C009", "C010", "C011", "C012", "C013", "C014"};

// Row source of the item and contact lists: Col1-Colb columns 1-11, Colc the row number.
bool record_list_cell(platform::BrowserRef browser, uint32_t item, uint32_t property,
                      platform::BrowserCell& cell) {
    // Both record lists share this source. A browser other than the contact list's is treated as
    // the item list.
    const int kind = browser == gHIBrowser_A[kContactListKind] ? kContactListKind : kItemListKind;
    const int32_t row = list_row_of_item(kind, item);
    const uint32_t c = column_index(property, kListIds, 12);
    if (row == 0 || c == 0) return false;
    cell.has_text = true;
    if (c == 12) {
        cell.text = std::to_string(row);
    } else {
        // The view points into the row table, so the cell takes its own copy of the text.
        cell.text = std::string(record_row_view(dyn_peek(row_table_of(kind), row), int(c)));
    }
    return true;
}

// Order list browser column -> row column (0: none); C014 is column 7 as a date.
int order_column_of(uint32_t c) {
    // Indexed by browser column, with entry 0 for an unknown property. C003 shows row column 2,
    // C002 and C009 both show column 9, and C013 shows nothing.
    static constexpr int kMap[] = {0, 1, 9, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 7};
    if (c == 9 && g_bistal == 1) return 3; // table service shows the table in place of column 9
    return c < std::size(kMap) ? kMap[c] : 0;
}

bool order_list_cell(platform::BrowserRef, uint32_t item, uint32_t property,
                     platform::BrowserCell& cell) {
    const int32_t row = list_row_of_item(kOrderListKind, item);
    const uint32_t c = column_index(property, kOrderIds, 14);
    const int column = order_column_of(c);
    if (row == 0 || column == 0) return false;
    const std::string_view text = order_row_view(dyn_peek(kOrderListArray, row), column);
    // Row column 7 appears in one form at a time: as a date under C014 when its format is a date,
    // otherwise as text under C007. The column not in use reports no cell.
    const bool dated = g_dbformat_A[7] == kColumnDate;
    if (c == 14) {
        if (!dated) return false;
        cell.has_date = true;
        cell.date_time = uint32_t(stamp_of_text(text));
        return true;
    }
    if (c == 7 && dated) return false;
    cell.has_text = true;
    cell.text = std::string(text);
    return true;
}

platform::BrowserRef browser_or_own(int browser, int kind) {
    return browser != 0 ? platform::BrowserRef(browser) : gHIBrowser_A[size_t(kind)];
}

// Every entry is zeroed, so a search with few matches leaves no row numbers behind from a longer
// one.
void clear_found_map() {
    for (int k = 0; k < kFoundMapEntries; ++k)
        gStack_A[size_t(kFoundMapFirst + k)] = 0;
}

// The rows of a record table that the filter lists.
std::vector<int32_t> filter_record_rows(int kind, const std::string& needle) {
    // Goes through the table in order, so the listed rows keep the table's order. Rows without an
    // entry are skipped rather than ending the scan.
    std::vector<int32_t> out;
    const int table = row_table_of(kind);
    const int32_t n = DBCount(kind);
    for (int32_t r = 1; r <= n; ++r)
        if (const uint8_t* e = dyn_peek(table, r); e && listed(e, needle, record_row_view))
            out.push_back(r);
    return out;
}

// The browser shows the rows listed: their numbers are all it keeps.
void show_rows(platform::BrowserRef browser, std::vector<int32_t>& keep,
               std::vector<int32_t>&& rows, DBRowCellFn cell) {
    // The old items go before their row numbers are replaced, and the new row source is in place
    // before the browser is filled. In another order an item could look up a row belonging to the
    // other list.
    DBDataRemoveAllBrowserItems(browser);
    keep = std::move(rows);
    DBDataSetRowSource(browser, cell, uint32_t(keep.size()));
    DBDataPopulateBrowser(browser);
}

// A search that listed something: the browser takes the focus, its first row at the top.
void focus_first_row(platform::BrowserRef browser) {
    platform::browser_take_focus(browser);
    platform::browser_reveal_item(browser, 1, true);
    platform::browser_scroll_to_top(browser);
}

} // namespace

// Translates a browser item, counted from 1, to its row in the table. With rows 4, 9 and 12
// listed, item 2 is row 9. An unknown kind or an item out of range gives 0, which is never a row
// number.
int32_t list_row_of_item(int kind, uint32_t item) {
    const std::vector<int32_t>* rows = rows_of(kind);
    if (!rows || item < 1 || item > rows->size()) return 0;
    return (*rows)[item - 1];
}

// Returns a reference to the live list, or to a shared empty one for an unknown kind. The contents
// change with the next search, so copy them if they must outlast it.
const std::vector<int32_t>& listed_rows(int kind) {
    static const std::vector<int32_t> none;
    const std::vector<int32_t>* rows = rows_of(kind);
    return rows ? *rows : none;
}

// Gives the column in upper case, ready to compare with an upper-cased search text; a column
// outside 1-12 or a missing row gives an empty text.
std::string search_item_browser(int32_t row, int column) {
    return upper_text(record_row_view(dyn_peek(kItemRows, row), column));
}

std::string search_contact_browser(int32_t row, int column) {
    return upper_text(record_row_view(dyn_peek(kContactRows, row), column));
}

std::string search_list_browser(int32_t row, int column) {
    return upper_text(order_row_view(dyn_peek(kOrderListArray, row), column));
}

// Filters the item table by the text and shows the matches. When nothing matches, the function
// shows the blank item and a message and does not replace the rows already in the browser. It does
// nothing while the item list window is closed.
int item_Browser(int browser_arg, std::string_view text) {
    if (g_windowopen_A[kItemListWindow] == 0) return 0;
    const platform::BrowserRef browser = browser_or_own(browser_arg, kItemListKind);
    const std::string needle = upper_text(text);
    // Cleared before the filter runs, so a search without matches, or a listing of everything,
    // leaves the map empty.
    clear_found_map();
    std::vector<int32_t> rows = filter_record_rows(kItemListKind, needle);
    std::string info;
    const bool found = !rows.empty();
    if (!found) {
        show_blankitem();
        info = "Item " + std::string(text) + " not found ";
        message(info, int16_t(platform::front_window()), 2);
    } else {
        platform::set_port_window(kItemListWindow);
        // Match k goes to slot kFoundMapFirst + k - 1. Matches beyond kFoundMapEntries are still
        // listed but have no slot.
        if (!needle.empty())
            for (size_t k = 1; k <= rows.size() && k <= size_t(kFoundMapEntries); ++k)
                gStack_A[size_t(kFoundMapFirst - 1) + k] = rows[k - 1];
        // Taken now because show_rows moves the vector away, after which its size can no longer be
        // relied on.
        const size_t count = rows.size();
        show_rows(browser, g_item_rows, std::move(rows), record_list_cell);
        info = needle.empty() ? " Total Items : " + std::to_string(count)
                              : "Found " + std::to_string(count);
    }
    showrecords(kItemListWindow, info);
    // After a successful search the focus goes to the results; otherwise it returns to the search
    // field, ready for another text.
    if (!needle.empty() && found)
        focus_first_row(browser);
    else
        platform::set_keyboard_focus(kItemListWindow, kItemSearchControl);
    return 0;
}

// Works like item_Browser for contacts, but keeps no found map and can choose a contact by itself
// when a customer is being picked.
int contact_Browser(int browser_arg, std::string_view text) {
    if (g_windowopen_A[kContactListWindow] != 1) return 0;
    const platform::BrowserRef browser = browser_or_own(browser_arg, kContactListKind);
    platform::set_port_window(kContactListWindow);
    const std::string needle = upper_text(text);
    std::vector<int32_t> rows = filter_record_rows(kContactListKind, needle);
    std::string info;
    const bool found = !rows.empty();
    if (!found) {
        show_blankcontact();
        info = "Contact " + std::string(text) + " not found ";
        message(info, int16_t(platform::front_window()), 0);
    } else {
        // The count and the pick test both read the rows, so they come before show_rows takes the
        // vector. A single match is not enough for a pick: the search text must be the whole id,
        // ignoring case.
        const size_t count = rows.size();
        // One contact whose id is the text, while a customer is being picked: take it.
        const bool pick = count == 1 && upper_text(row_key(kContactListKind, rows[0])) == needle &&
                          (g_select_newcustomer_from_browser != 0 || g_select_newcustomer != 0);
        show_rows(browser, g_contact_rows, std::move(rows), record_list_cell);
        info = needle.empty() ? " Total Contacts : " + std::to_string(count)
                              : "Found " + std::to_string(count);
        // The selection waits until show_rows has filled the browser, because item 1 must be the
        // contact just found.
        if (pick) {
            // The contact found is the one chosen: its panel shows it and Select takes it.
            platform::browser_select_item(browser, 1);
            // Only a pick that starts a new order takes it at once (that choice clears the
            // pick); a customer for the open order waits for Select, so the pick stays.
            if (g_select_newcustomer_from_browser != 0) {
                queue_command(kChooseContactCommand);
                g_select_newcustomer_from_browser = 0;
            }
        }
    }
    showrecords(kContactListWindow, info);
    if (!needle.empty() && found)
        focus_first_row(browser);
    else
        platform::set_keyboard_focus(kContactListWindow, kContactSearchControl);
    return 0;
}

// Looks in the loaded order rows, not in the filtered ones, so an order hidden by the current
// search is still found.
bool order_listed(int32_t number) {
    const int32_t last = dyn_last(kOrderListArray);
    for (int32_t r = 1; r <= last; ++r) {
        const uint8_t* e = dyn_peek(kOrderListArray, r);
        // An empty column 1 marks the end of the rows in use. Row 1 is exempt from that test, so
        // it is examined even when its first column is empty.
        if (!e || (r > 1 && order_row_view(e, 1).empty())) break;
        if (text_int(order_row_view(e, 1)) == number) return true;
    }
    return false;
}

// Filters the order rows and refreshes the order browser. The filtering, the kept search text and
// the message do not depend on the browser existing.
int fill_list(std::string_view text) {
    const platform::BrowserRef browser = gHIBrowser_A[kOrderListKind];
    const std::string needle = upper_text(text);
    // The upper-cased text is kept even when nothing matches it.
    g_array_A[kKeptOrderSearchSlot] = needle;
    std::vector<int32_t> rows;
    const int32_t last = dyn_last(kOrderListArray);
    for (int32_t r = 1; r <= last; ++r) {
        const uint8_t* e = dyn_peek(kOrderListArray, r);
        if (!e || (r > 1 && order_row_view(e, 1).empty())) break;
        if (listed(e, needle, order_row_view)) rows.push_back(r);
    }
    const bool found = !rows.empty();
    if (browser != 0 && platform::browser_exists(browser)) {
        // Rows and row source are replaced only when something matched. After a failed search the
        // browser is filled again from the earlier rows, so the previous listing stays in view.
        if (found) {
            DBDataRemoveAllBrowserItems(browser);
            // From here on the local vector is spent; the size comes from g_order_rows, and the
            // tests below use found, which was set before the move.
            g_order_rows = std::move(rows);
            DBDataSetRowSource(browser, order_list_cell, uint32_t(g_order_rows.size()));
        }
        DBDataPopulateBrowser(browser);
    }
    if (found && !needle.empty()) {
        // The window's controls give up the focus first so that the browser can take it.
        platform::set_keyboard_focus(kOrderListWindow, 0);
        focus_first_row(browser);
    } else if (found) {
        platform::select_window(kOrderListWindow);
        platform::set_keyboard_focus(kOrderListWindow, kOrderSearchControl);
    } else {
        message("Order not found ", int16_t(platform::front_window()), 0);
        platform::set_port_window(kOrderListWindow);
        platform::set_keyboard_focus(kOrderListWindow, kOrderSearchControl);
    }
    return 0;
}

// Titles go through the same column map as the cells, so each heading matches the data under it;
// with g_bistal at 1, C009 gets the label of column 3. Cells read g_bistal whenever they are drawn
// but titles only here, so call this again after it changes.
void title_order_list_columns(platform::BrowserRef browser) {
    if (browser == 0 || !platform::browser_exists(browser)) return;
    for (uint32_t c = 1; c <= 12; ++c) {
        const int column = order_column_of(c);
        if (column >= 1 && column <= 12)
            platform::browser_set_column_title(browser, platform::four_char_value(kOrderIds[c - 1]),
                                               gcBrowserlabel_A[column]);
    }
}

// Empties only the row numbers. Items still in a browser then translate to row 0 and their cells
// report nothing until the list is filled again.
void reset_list_browsers() {
    g_item_rows.clear();
    g_contact_rows.clear();
    g_order_rows.clear();
}
