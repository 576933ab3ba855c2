// The Database menu: moving between sales, purchases, the record windows, the time clock, home
// and card processing.
//
// Every item first leaves the open order safe: an order with unsaved changes is saved, and when
// that save fails the item stops there (the failure was shown by the save), so no window switch
// ever leaves unsaved lines behind. Without a drawer session, Sales and Purchases end in the
// session window: nothing sells before a session runs.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/route_trace.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "layout/backdrop_and_palettes.h"
#include "orders/order_modes.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "orders/selling_window.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "records/inventory_adjustment.h"
#include "records/record_windows.h"
#include "records/special_pricing.h"
#include "reports/graphs.h"
#include "shell/commands.h"
#include "shell/dialog_routing.h"
#include "shell/home_window.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"
#include "tender/card_gateway_window.h"
#include "tender/internet_check.h"
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/touchkeys_state.h"

#include <string>

namespace {

constexpr int16_t kContactsLevel = 17; // authorisation levels of the gated items
constexpr int16_t kItemsLevel = 5;
constexpr int16_t kCardProcessingLevel = 11;
constexpr int16_t kGraphSalesField = 35; // the record field the sales graph plots
constexpr int kLastSelectableLine = 200;
constexpr int kOrdersTable = 3; // g_last_record_A's entry of the order table

bool record_tab(int16_t tab) {
    return tab >= kItemsTab && tab <= kSalesOrderTab;
}

bool manager_role() {
    return g_authorize_level >= 1 && g_authorize_level <= 3;
}

// What every item does first. False when the open order could not be saved: the item stops.
bool leave_current_window() {
    if (gAT >= 0 && size_t(gAT) < g_index_change_A.size()) g_index_change_A[size_t(gAT)] = 0;
    if (g_update_order != 0 && save_order(g_ordernumber) < 0) return false; // shown by the save
    if (record_tab(gAT)) handle_edit(g_editfield);
    gtkcolor_A[1] = 0;
    gTKTextColor_A[1] = 0;
    return true;
}

void bring_forward(int w) {
    if (platform::window_exists(w)) platform::select_window(w);
}

// The session window over the sales or purchase mode the item chose.
void open_session_window() {
    note_route("MakeSessionWindow", kSessionWindow);
    MakeSessionWindow();
}

void make_order_window_if_closed() {
    if (window_state(kSellingWindow) != 0) return;
    note_route("MakeOrderWindow", kSellingWindow);
    MakeOrderWindow();
    note_route("print_window", kSellingWindow);
    print_window(kSellingWindow);
}

void sales() {
    gAT = kSalesOrderTab;
    g_print_layout = 0;
    g_layout_format = 0;
    g_start_line = 0;
    check_backdrop();
    if (window_state(kKeyboardWindow) == kWindowOpen) {
        note_route("FloatingWindow", kKeyboardWindow);
        FloatingWindow(kKeyboardWindow);
    }
    for (int line = 1; line <= kLastSelectableLine; ++line)
        g_line_selected_A[size_t(line)] = 0;

    if (g_drawer_started == 0) {
        note_route("read_index_order", 0);
        (void)read_index_order(); // a failed read is reported there
        if (g_last_sales_order != 0) g_nextorder_increment = g_last_sales_order;
        g_ordernumber = g_nextorder_increment;
        note_route("open_order", int(g_ordernumber));
        (void)open_order(kActiveOrdersFolder, g_ordernumber); // a new number opens empty
        g_last_record_A[kOrdersTable] = g_nextorder_increment;
        note_route("find_session", 0);
        find_session(0);
        g_sessionlogon = 0; // the session face, also after the time clock was last shown
        open_session_window();
        return;
    }
    make_order_window_if_closed();
    if (gSM == 1) {
        note_route("switch_to_sales", 0);
        switch_to_sales();
    } else {
        g_orderfolder = g_salesfolder;
    }
    g_print_layout = 0;
    g_layout_format = 0;
    bring_forward(kSellingWindow);
    gWR = 1;
    UpdateUI(kSellingWindow);
}

void purchases() {
    check_backdrop();
    g_print_layout = 0;
    g_layout_format = 0;
    gAT = kSalesOrderTab;
    g_store_window1_tab = kSalesOrderTab;
    g_snapback_order = g_ordernumber;
    if (g_drawer_started == 0) {
        gSM = 1;
        g_sessionlogon = 0;
        open_session_window();
        return;
    }
    make_order_window_if_closed();
    if (gSM == 0) {
        g_salesopen = int16_t(g_orderfolder);
        note_route("switch_to_purchasing", 0);
        switch_to_purchasing();
    } else {
        gWR = 1;
    }
    bring_forward(kSellingWindow);
}

// Items and Contacts: with security on, a manager's role opens the record window in edit rights;
// anyone else may look when somebody is authorised, otherwise the authorisation window asks.
bool record_window_allowed(int16_t level) {
    if (g_security_enabled == 1) {
        g_authenticated_database = manager_role() ? 1 : 0;
        return authorised_or_ask(level, g_authenticated_database == 1 || g_authenticated != 0);
    }
    g_authenticated_database = 1;
    return authorised_or_ask(level, true);
}

void contacts() {
    g_print_layout = 0;
    g_layout_format = 0;
    gAT = kContactsTab;
    if (!record_window_allowed(kContactsLevel)) return;
    note_route("MakeContactWindow", kContactsWindow);
    MakeContactWindow();
    bring_forward(kContactsWindow);
}

void items() {
    if (!record_window_allowed(kItemsLevel)) return;
    note_route("MakeItemWindow", kItemsWindow);
    MakeItemWindow();
    bring_forward(kItemsWindow);
}

void sales_graph() {
    if (gAT == kItemsTab || gAT == kContactsTab) {
        g_graph_field = kGraphSalesField;
        note_route("show_graph", gAT);
        show_graph();
    } else if (gAT == kSalesOrderTab || gAT == kHomeTab) {
        note_route("show_graph", gAT);
        show_graph();
    }
    bring_forward(kGraphWindow);
}

void time_clock() {
    g_sessionlogon = 1;
    note_route("check_sales", 0);
    check_sales(0);
    open_session_window();
}

void home() {
    if (platform::front_window() == kSessionWindow) {
        check_backdrop();
        window_close(kSessionWindow);
    }
    note_route("MakeHomeWindow", kHomeWindow);
    MakeHomeWindow();
}

void card_processing() {
    const bool from_payments = platform::front_window() == kPaymentsWindow;
    if (!authorised_or_ask(kCardProcessingLevel, g_authenticated != 0)) return;
    note_route("CheckInternet", 1);
    if (CheckInternet(1) == 0) return; // offline: the check said so
    backdrop();
    if (platform::window_exists(kCardGatewayWindow)) clear_mercurydata(1);
    note_route("MakeCreditWindow", 0);
    MakeCreditWindow(0);
    if (from_payments) {
        const int16_t field = g_editfield;
        const std::string amount = platform::control_text(kPaymentsWindow, field);
        note_route("EditDone", kPaymentsWindow);
        EditDone(kPaymentsWindow, 0);
        platform::set_control_text(kCardGatewayWindow, kGatewayAmountField, amount);
    }
}

} // namespace

void database_menu_command(int16_t item) {
    if (!leave_current_window()) return;
    switch (item) {
    case kDatabaseSales:
        sales();
        break;
    case kDatabasePurchases:
        purchases();
        break;
    case kDatabaseContacts:
        contacts();
        break;
    case kDatabaseItems:
        items();
        break;
    case kDatabaseSalesGraph:
        sales_graph();
        break;
    case kDatabaseTimeClock:
        time_clock();
        break;
    case kDatabaseSpecialPricing:
        note_route("Init_specialpricing", 0);
        Init_specialpricing();
        break;
    case kDatabaseSessionReports:
        queue_command(kSessionReportCommand);
        break;
    case kDatabaseHomeWindow:
        home();
        break;
    case kDatabaseCardProcessing:
        card_processing();
        break;
    case kDatabaseSessionControl:
        queue_command(kSessionWindowCommand);
        break;
    default:
        break;
    }
}
