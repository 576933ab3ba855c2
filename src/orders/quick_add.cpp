// Adding from the item lists and quick add (see quick_add.h).
#include "common/upcalls.h"
#include "orders/quick_add.h"
#include "storage/report_rows.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "orders/order_entry.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "reports/list_selection.h"
#include "reports/list_windows.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_totals.h"
#include "reports/report_window.h"
#include "reports/saved_reports.h"
#include "storage/dynamic_arrays.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"
#include "storage/tab_import.h"
#include "touchkeys/touchkeys_state.h"

namespace {

constexpr int kItemTable = 1;
constexpr int kContactTable = 2;
constexpr int kItemReport = 1;
constexpr int kIdSlot = 602;
constexpr int16_t kContactMatchBrowser = 79;
constexpr int16_t kPlacementBeside = 4;
// Information lines of the report window.
constexpr int kInfoTitle = 27;
constexpr int kInfoHint = 28;
constexpr int kInfoTotal = 32;

// The report settings of adding items: the item table, report 1, every item.
void item_report_settings() {
    // Writes the report globals that the browser calls of addusing_browser work from. The item
    // count set here is the whole table's; addusing_browser replaces it by the number of rows
    // read.
    gAT = kItemsTab;
    g_browser_items = gDBCount_A[kItemTable];
    g_browser_header = kItemTable;
    g_browser_report = kItemReport;
}

} // namespace

// Does nothing more than mark the order as changed unless the selling window or the Add to Order
// window is in front on the order tab.
int order_add_items() {
    g_update_order = 1;
    const int front = platform::front_window();
    if ((front != kSellingWindow && front != kAddToOrderWindow) || gAT != kSalesOrderTab ||
        gLM != 0)
        return 0;
    // The item tab is current just while database() runs. The order tab is put back straight
    // after, so that the caller goes on with the order.
    gAT = kItemsTab;
    g_search_array = 1;
    g_addingitems = 1;
    database(0, 0, 1);
    gAT = kSalesOrderTab;
    return 0;
}

// The order of steps matters: the open order is saved first, then the settings and titles are
// written, the window is shown or built, and the settings are written again before the rows are
// read.
int addusing_browser() {
    g_update_order = 1;
    (void)save_order(g_ordernumber); // a failed save is reported there
    g_current_order = g_ordernumber;
    g_additems_to_order = 1;

    item_report_settings();
    g_bypass = 0;
    browser_set_all(kItemTable);
    g_active_tab_in_browser = kSalesOrderTab;
    g_browserinfo_A[kInfoTitle] = "Add Items to the Order";
    g_browserinfo_A[kInfoHint] = "Double-click or Select and hit F6";
    g_browser_report_base = 0;

    if (window_state(kReportBrowserWindow) != 0 && platform::window_exists(kReportBrowserWindow))
        platform::select_window(kReportBrowserWindow);
    else
        BuildBrowserWindow();
    // The run titles the report as the item list; this window adds to the order.
    g_browserinfo_A[kInfoTitle] = "Add Items to the Order";
    g_browserinfo_A[kInfoHint] = "Double-click or Select and hit F6";
    g_select_newcustomer = 0;
    g_find_same = 0;
    // Set a second time after the window came up, so that the reading below starts from item
    // table, report 1, whatever the steps between left in these globals.
    item_report_settings();

    if (platform::window_exists(kReportBrowserWindow))
        platform::select_window(kReportBrowserWindow);
    set_browser_dimensions(0, kItemReport);
    read_browser(kItemReport);
    up::build_browser_menu();

    // From here the count is that of the rows in the report array, which the total line shows; the
    // table's full count goes to display_browserinfo_found.
    g_browser_items = report_row_count(kReportRowsArray);
    g_browserinfo_A[kInfoTotal] = "Total Items : " + number_text(g_browser_items);
    display_browserinfo_found(gDBCount_A[kItemTable]);
    return 0;
}

// Clears what an earlier command or lookup left in the shared globals before build_transaction
// runs, because that call gets nothing but the row and a flag. g_return_to_main must also be set
// beforehand to name the selling window.
int add_quickitem(int32_t row) {
    g_menuNum = 0;
    g_click_to_add = 0;
    g_askquantity_once = 0;
    g_found_item = 0;
    g_change_record = 0;
    g_return_to_main = kReturnToSelling;
    g_itemread = 0;
    build_transaction(row, 1);
    return 0;
}

int showbrowser_match(int16_t, const std::string& id) {
    // The scan window is made the output window before the contacts are shown.
    platform::set_port_window(kScanIdWindow);
    g_db_browser = kContactMatchBrowser;
    // The array slot takes at most 255 characters of the id; the search below gets the whole id.
    g_array_A[kIdSlot] = id.substr(0, 255);
    browser_showcontact(gDBCount_A[kContactTable], kContactTable, id);
    // g_parent_total is read after browser_showcontact; zero is taken as no match and gives the
    // notice beside window 57.
    if (g_parent_total == 0) message("Cannot find " + id, int16_t(kScanIdWindow), kPlacementBeside);
    return 0;
}
