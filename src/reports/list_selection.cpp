// Choosing a row in a list (see list_selection.h).
#include "reports/list_selection.h"

#include "common/browser_store.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/edit_mode.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/sound.h"
#include "platform/windows.h"
#include "records/record_windows.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "reports/report_printing.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"
#include "touchkeys/touchkey_editor.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

using platform::BrowserRef;

namespace {

// Browsers by number (gHIBrowser_A), as the list windows keep them.
constexpr int kItemListBrowser = 1;
constexpr int kContactListBrowser = 2;
constexpr int kOrderListBrowser = 8;
constexpr int kMatrixBrowser = 23;

// Tables of the report browser (g_browser_header) whose rows lead somewhere.
constexpr int16_t kReportItems = 1;
constexpr int16_t kReportContacts = 2;
constexpr int16_t kReportOrders = 3;
constexpr int16_t kReportJournal = 7;
constexpr int16_t kReportOrderList = 8;
constexpr int16_t kReportMatrix = 23;

// 'mUEC' kinds a choice posts: the item list / the contact list changed its shown record.
constexpr uint32_t kItemChosenEvent = 3;
constexpr uint32_t kContactChosenEvent = 5;

constexpr int kChosenOrderSlot = 623;   // field buffer: the order file last chosen in a list
constexpr int16_t kViewOrderItem = 10;  // Commands menu: "View Selected Order"
constexpr int32_t kMostGathered = 5000; // the scanned-id lookup's limit

const uint32_t kListRowColumn = platform::four_char_code("Colc"); // table row of a list row
const uint32_t kListFirstColumn = platform::four_char_code("Col1");
const uint32_t kOrderFileColumn = platform::four_char_code("C012");
const uint32_t kJournalOrderColumn = platform::four_char_code("C011");

// A slot holding 0 has no browser, so the first test keeps a zero reference from matching a list
// window that is not built.
bool is_browser(BrowserRef browser, int number) {
    return gHIBrowser_A[size_t(number)] != 0 && gHIBrowser_A[size_t(number)] == browser;
}

bool window_is_open(int window) {
    return window_state(window) == kWindowOpen;
}

// Text with no leading number gives 0, so an empty cell becomes row 0. The column texts read here
// carry a row of the item or contact table, not a position in the browser.
int32_t number_in(const std::string& text) {
    return int32_t(std::strtol(text.c_str(), nullptr, 10));
}

// The file a row's record is stored in: the name the row table knows, else its key.
std::string record_file(int table, int32_t row) {
    std::string name = row_file_name(table, row);
    return name.empty() ? row_key(table, row) : name;
}

void cannot_add() {
    platform::alert_sound();
}

// Adds the found item to the open order on the next pass, when there is an order to add to.
void add_found_item() {
    // Both conditions are needed: the drawer started and the selling window open. Otherwise the
    // user hears the alert sound and nothing is queued.
    if (g_drawer_started != 0 && window_is_open(kSellingWindow))
        queue_command(kAddFromItemListCommand);
    else
        cannot_add();
}

void item_action(int32_t row, bool double_click) {
    // The record goes into kItemRecordList before anything is shown or posted; the touch-key
    // branch below takes its id from entry 1 of that list.
    g_err = open_list(kItemFolder, kItemRecordList, record_file(kItemsTab, row));
    show_item();
    PostWindowUserEvent(platform::kEventClassUser, kItemChosenEvent);
    // The queued add carries no row of its own, so g_found is set before add_found_item can be
    // reached.
    g_found = row;
    // The early return also covers a double-click: while the touch-key setup window is open, no
    // item is added to the order, even with an order window behind it.
    if (window_is_open(kTouchKeySetupWindow)) {
        // The touch-key editor takes the item for the key being set up, and nothing more.
        platform::set_control_text(kTouchKeySetupWindow, kTKIdField,
                                   CFIndexGet(kItemRecordList, 1));
        platform::set_control_text(kTouchKeySetupWindow, kTKDescriptionField, "");
        ButtonTouchKeySetup(kTKLookupButton);
        return;
    }
    if (double_click) add_found_item();
}

void contact_action(int32_t row, bool double_click) {
    g_err =
        open_list(g_customer_database_folder, kContactRecordList, record_file(kContactsTab, row));
    show_contact(2, row);
    PostWindowUserEvent(platform::kEventClassUser, kContactChosenEvent);
    // A single click ends with the contact shown. A double-click either picks the contact as the
    // order's customer, when that choice was asked for (flag 1), or just brings an open Contacts
    // window forward.
    if (!double_click) return;
    if (g_select_newcustomer_from_browser == 1)
        queue_command(kChooseContactCommand);
    else if (window_is_open(kContactsWindow))
        platform::select_window(kContactsWindow);
}

// Opens the chosen order in the main window. An open order with unsaved changes is filed first;
// when that fails the order on screen stays (its changes must not be lost).
void open_chosen_order(const std::string& name) {
    // Order number 0 means there is nothing to file. A result of 0 or kOrderNotWritten lets the
    // new order replace the one on screen; another result returns before ReadSelectedOrder.
    if (g_ordernumber != 0) {
        const int saved = save_order(g_ordernumber);
        if (saved != 0 && saved != kOrderNotWritten) return;
    }
    ReadSelectedOrder(name);
}

// Callers run this before trying to open the order, so the menu command and field buffer 623 hold
// the chosen name even when open_chosen_order gives up. The stored name is cut to 255 bytes.
void remember_order(const std::string& name) {
    platform::menu_item_set(kCommandMenu, kViewOrderItem, 1, "View Selected Order");
    g_array_A[kChosenOrderSlot] = name.substr(0, 255);
}

void order_list_action(BrowserRef browser, uint32_t item, bool double_click, bool remember) {
    // The order list window passes true. The report browser passes false, so a row number of its
    // own table does not overwrite the order list's last selection.
    if (remember) {
        g_last_record_A[kOrderListEntry] = int32_t(item);
        g_lastselected_index = int16_t(item);
    }
    const std::string name = DBDataGetString(browser, kOrderFileColumn, item);
    remember_order(name);
    gAT = kSalesOrderTab;
    open_chosen_order(name);
    // The order is opened by a single click already; the double-click adds just the change of
    // window.
    if (double_click && window_is_open(kSellingWindow)) platform::select_window(kSellingWindow);
}

} // namespace

int32_t order_number_typed(const std::string& text) {
    // The last hyphen counts: "Sale-00042" leaves "00042" and gives 42, "12-34" gives 34. Text
    // without a hyphen is taken whole.
    const size_t hyphen = text.rfind('-');
    const std::string digits = hyphen == std::string::npos ? text : text.substr(hyphen + 1);
    // Nine digits reach at most 999,999,999, which fits in int32_t; ten could overflow it. The
    // empty test stands apart because all_of holds for an empty range, so "Sale-" would pass
    // without it. Signs and blanks, which strtol would accept, are refused here.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return int32_t(std::strtol(digits.c_str(), nullptr, 10));
}

bool open_posted_order(int32_t number) {
    // The first test stops the 0 that order_number_typed gives for a text naming no order.
    // does_order_exist answers 0 for an order that is there, so a nonzero result means not found.
    if (number < 1 || does_order_exist(number, kCompletedOrdersFolder) != 0) return false;
    const std::string name = order_file_name(number, gSM);
    remember_order(name);
    gAT = kSalesOrderTab;
    open_chosen_order(name);
    if (!window_is_open(kSellingWindow)) return false;
    platform::select_window(kSellingWindow);
    return true;
}

namespace {

void journal_action(BrowserRef browser, uint32_t item, bool double_click) {
    std::string name;
    // The orders report holds the file name in a column of its own. The journal has it inside a
    // longer text, after the first colon: "A:Sale-00042" gives "Sale-00042".
    if (g_browser_header == kReportOrders) {
        name = DBDataGetString(browser, kOrderFileColumn, item);
    } else {
        const std::string text = DBDataGetString(browser, kJournalOrderColumn, item);
        const size_t colon = text.find(':');
        if (colon != std::string::npos) name = text.substr(colon + 1);
    }
    remember_order(name);
    // Unlike the order list, a single click here just remembers the order. Opening it takes a
    // double-click and a started drawer.
    if (double_click && g_drawer_started != 0) {
        open_chosen_order(name);
        if (window_is_open(kSellingWindow)) platform::select_window(kSellingWindow);
    }
}

// The item of a matrix row; `id_column` names it (the report browser's first column is C001).
void matrix_action(BrowserRef browser, uint32_t item, bool double_click, uint32_t id_column) {
    ClearEdit(kItemsWindow, 0);
    // A matrix row is known by its item id, not by a table row, so the record is opened by id.
    // When that fails, nothing is posted and no add is tried.
    const std::string id = DBDataGetString(browser, id_column, item);
    g_err = open_list(kItemFolder, kItemRecordList, id);
    if (g_err != 0) return;
    PostWindowUserEvent(platform::kEventClassUser, kItemChosenEvent);
    if (!double_click) return;
    // The table row is looked up just for the double-click, since the add works from g_found. An
    // id without a row gives no positive number and ends in the alert sound.
    g_found = itemRecord(id);
    if (g_found > 0)
        add_found_item();
    else
        cannot_add();
}

void report_action(BrowserRef browser, uint32_t item, bool double_click) {
    platform::set_port_window(kReportBrowserWindow);
    // The row is read for whatever table is shown, but the item and contact cases alone use it;
    // the order, journal and matrix cases read their own columns from the browser item.
    const int32_t row = number_in(report_browser_text(item, kReferenceColumn));
    switch (g_browser_header) {
    case kReportItems:
        item_action(row, double_click);
        break;
    case kReportContacts:
        contact_action(row, double_click);
        break;
    case kReportOrders:
    case kReportJournal:
        journal_action(browser, item, double_click);
        break;
    case kReportOrderList:
        order_list_action(browser, item, double_click, false);
        break;
    case kReportMatrix:
        // The matrix inside the report browser keeps the item id under the report browser's first
        // property, while the matrix window keeps it under Col1. Hence the column is passed in.
        matrix_action(browser, item, double_click, report_browser_property(1));
        break;
    default:
        break;
    }
}

} // namespace

int DBItemListNotificationCallback(BrowserRef browser, uint32_t item, int message) {
    if (g_findsimilar_from_db != 0) return -1;
    if (message != platform::kBrowserItemSelected && message != platform::kBrowserItemDoubleClicked)
        return -1;
    const bool double_click = message == platform::kBrowserItemDoubleClicked;
    g_browser_selected = int16_t(item);
    // All three windows are cleared whichever browser was clicked, and before the action below
    // loads another record.
    for (int window : {kItemsWindow, kContactsWindow, kSellingWindow})
        ClearEdit(window, 0);
    platform::set_port_window(platform::front_window());

    // The same callback serves five browsers and tells them apart by comparing references with
    // gHIBrowser_A, so a browser must be entered there before its clicks lead anywhere. A browser
    // in none of these slots still answers 0.
    if (is_browser(browser, kItemListBrowser)) {
        g_last_record_A[kItemsTab] = int32_t(item);
        // In a filtered list the browser item and the table row differ: item 3 may stand for row
        // 250. The item number is kept as the selection, the row from Colc picks the record.
        item_action(number_in(DBDataGetString(browser, kListRowColumn, item)), double_click);
    } else if (is_browser(browser, kContactListBrowser)) {
        g_last_record_A[kContactsTab] = int32_t(item);
        contact_action(number_in(DBDataGetString(browser, kListRowColumn, item)), double_click);
    } else if (is_browser(browser, kOrderListBrowser)) {
        order_list_action(browser, item, double_click, true);
    } else if (is_browser(browser, kReportBrowserHandle)) {
        report_action(browser, item, double_click);
    } else if (is_browser(browser, kMatrixBrowser)) {
        matrix_action(browser, item, double_click, kListFirstColumn);
    }
    return 0;
}

int browser_showcontact(int32_t count, int table, const std::string& text) {
    // Cleared before the table check, so an unsupported table leaves 0 and not the count of an
    // earlier lookup.
    g_parent_total = 0;
    if (table != kItemsTab && table != kContactsTab) return 0;
    // A count beyond the table is cut to its size, and a count of 0 or less lets no row through.
    // With matches in rows 4, 9 and 20 and a count of 10, the loop stops at row 20 and the total
    // is 2.
    const int32_t last = std::min(count, DBCount(table));
    int32_t gathered = 0;
    // The key index finds each equal key once, in row order.
    for (int32_t row = record_index_find(table, 1, text); row > 0 && row <= last;
         row = record_index_find(table, row + 1, text)) {
        if (++gathered >= kMostGathered) break;
    }
    g_parent_total = gathered;
    return 0;
}
