// The internal commands 286-505 and 6055: numbers no menu shows, queued by control buttons,
// touch-key words, the report window, the line builder, sheets and the print dialog when the work
// must wait for the current handler to finish.
//
// Each case names what it reaches (note_route) before calling it, so traces show where a command
// went even while that operation is still a placeholder. A case whose precondition fails does
// nothing. A case that first saves the open order stops when that save fails (the save showed
// why): nothing it does next may leave the unsaved lines behind.
//
// The snap-back (307) keeps one invariant: g_ordernumber only ever names the order that is
// loaded. When the order to come back to cannot be opened, the order that was on screen (just
// saved) is opened again under its own number, so the next save never writes its lines over the
// file that could not be read.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/file_choosing.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_boxes.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/report_numbers.h"
#include "common/report_state.h"
#include "common/route_trace.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/drawer_commands.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/command_buttons.h"
#include "layout/control_clicks.h"
#include "layout/order_line_clicks.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/kits.h"
#include "orders/line_record.h"
#include "orders/order_clerk.h"
#include "orders/order_modes.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "records/options_window.h"
#include "records/record_save.h"
#include "records/serial_numbers.h"
#include "records/special_pricing.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_dates.h"
#include "reports/report_window.h"
#include "shell/commands.h"
#include "shell/home_window.h"
#include "shell/menu_bar.h"
#include "shell/print_commands.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/gift_cards.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkey_editor.h"
#include "touchkeys/touchkeys_state.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr int16_t kRecordIdField = 1;      // field 1 of a record table: its id
constexpr int16_t kPictureEntry = 39;      // the record's picture file name
constexpr int16_t kSnapBackFeedback = 85;  // the control flashed when there is nothing to snap to
constexpr int16_t kRedrawControl = 69;     // the control that redraws the selling window
constexpr int16_t kNextItemCell = 97;      // the selling window's item entry cell
constexpr int16_t kRecordScanProgress = 1; // scan_folder: with the progress window
constexpr int16_t kOrderListSource = 3;    // sort_array: the order list, into its sorted view
constexpr int16_t kOrderListSorted = 4;
constexpr int16_t kSalesTransactionsInfo = 27; // the report window's title and subtitle lines
constexpr int16_t kReportSubtitleInfo = 28;
constexpr int16_t kSessionJournalBase = 80; // report kinds: the session journal's group
constexpr int16_t kSessionJournalReport = 81;
constexpr int kClerkMenuMode = 2;     // show_clerk: the logged-on clerks
constexpr int kHideBackdropMode = 33; // check_backdrop: hide it
constexpr int kBrowserRerun = 13;     // button_browser actions of the report window
constexpr int kBrowserButton23 = 23;
constexpr int kBrowserPurchaseOrders = 107;
constexpr int kBrowserSessionJournal = 108;
constexpr int kBrowserKey133 = 133; // keypress_browser: the key the report window sends

void reach(const char* name, int argument = 0) {
    note_route(name, argument);
}

void bring_forward(int w) {
    if (platform::window_exists(w)) platform::select_window(w);
}

// Saves the open order when it has unsaved changes. False when the save failed (it was shown).
bool order_saved_if_changed() {
    if (g_update_order == 0) return true;
    reach("save_order", int(g_ordernumber));
    return save_order(g_ordernumber) >= 0;
}

void redraw_selling_window() {
    reach("print_window", kSellingWindow);
    print_window(int16_t(kSellingWindow));
}

// 286
void seating_tab() {
    if (!order_saved_if_changed()) return;
    reach("change_tab", kSeatingTab);
    change_tab(kSeatingTab);
}

// 291, 423
void select_clerk() {
    reach("show_clerk", kClerkMenuMode);
    show_clerk();
}

// 297
void list_finish_order() {
    reach("check_backdrop", kHideBackdropMode);
    check_backdrop();
    queue_command(kCommandMenu, kCommandFinishOrder);
}

// 306
void new_order_for_contact() {
    if (window_state(kSellingWindow) == kWindowClosed) return;
    g_create_new_order = 0;
    g_account_for_order = field_cell(kRecordIdField, kContactsTab);
    g_customer_for_order = 1;
    reach("start_new_order");
    start_new_order();
    bring_forward(kSellingWindow);
    redraw_selling_window();
}

// Opens `target` in place of the order on screen (`on_screen`, already saved). False when it
// could not be opened: the order on screen is loaded again under its own number, and the clerk
// is told.
bool open_snapback_order(int32_t target, int32_t on_screen) {
    reach("open_order", int(target));
    g_ordernumber = target;
    if (open_order(0, target) == 0) return true;
    g_ordernumber = on_screen;
    reach("open_order", int(on_screen));
    if (open_order(0, on_screen) != 0) {
        reach("clear_data");
        clear_data();
    }
    showmessage("Order " + std::to_string(target) + " could not be opened");
    return false;
}

// 307
void snap_back() {
    const int32_t on_screen = g_ordernumber;
    if (gSM == 1) {
        if (!order_saved_if_changed()) return;
        queue_command(kDatabaseMenu, kDatabaseSales);
        if (g_snapback_order > 0) (void)open_snapback_order(g_snapback_order, on_screen);
        return;
    }
    if (gSM != 0) return;
    if (g_snapback_order <= 0) {
        g_all_sales = 0;
        g_orderfolder = g_sales_sessiondata;
        reach("flash_control", kSnapBackFeedback);
        flash_control(kSnapBackFeedback, gAT);
        return;
    }
    reach("save_order", int(on_screen));
    if (save_order(on_screen) < 0) return; // shown by the save
    g_all_sales = 0;
    g_orderfolder = g_sales_sessiondata;
    // A split's source comes back before the order noted to come back to.
    const int32_t target = g_splitthisorder != 0 ? g_splitthisorder : g_snapback_order;
    if (open_snapback_order(target, on_screen)) {
        if (target <= std::numeric_limits<int16_t>::max()) g_lastselected_index = int16_t(target);
        if (gAT >= 0 && size_t(gAT) < g_last_record_A.size()) g_last_record_A[size_t(gAT)] = target;
    }
    redraw_selling_window();
}

// 308
void serial_numbers_for_item() {
    if (gAT != kItemsTab) return;
    g_serialnumber_file = field_cell(kRecordIdField, kItemsTab);
    g_record_serialfromPO = 0; // the numbers that follow belong to this item, not to a purchase
}

void report_window_forward() {
    g_block_refresh = 0;
    bring_forward(kReportBrowserWindow);
}

void purchase_mode_for_report() {
    g_block_refresh = 0;
    if (gSM == 0) {
        reach("switch_to_purchasing");
        switch_to_purchasing();
    }
    bring_forward(kReportBrowserWindow);
}

// 310
void sales_transactions_view() {
    report_window_forward();
    // A report of its own run into the window first keeps its title, which is what prints: the
    // session report opens on the Department Summary.
    const bool titled_by_its_report = g_browser_report != kReportTaxLines &&
                                      !g_report_title.empty() &&
                                      g_browserinfo_A[kSalesTransactionsInfo] == g_report_title;
    if (!titled_by_its_report) g_browserinfo_A[kSalesTransactionsInfo] = "Sales Transactions";
    g_browserinfo_A[kReportSubtitleInfo].clear();
    gAT = kSalesJournalTab;
}

// 311
void purchase_orders_view() {
    purchase_mode_for_report();
    reach("scan_folder", kRecordScanProgress);
    scan_folder(kRecordScanProgress, 0, 0);
    sort_array(kOrderListSource, kOrderListSorted);
    reach("button_browser", kBrowserPurchaseOrders);
    button_browser(kBrowserPurchaseOrders);
    gAT = kSalesOrderTab;
}

// 312
void session_journal_view() {
    purchase_mode_for_report();
    reach("read_session", kActiveOrdersFolder);
    // Into the report journal the reports read; the open session's array stays as it is.
    (void)load_report_journal(kActiveOrdersFolder, gSession_A[0]); // a missing one lists nothing
    g_browser_report_base = kSessionJournalBase;
    g_browser_report = kSessionJournalReport;
    reach("GetReportDate");
    GetReportDate();
    reach("build_browser_menu");
    build_browser_menu();
    reach("button_browser", kBrowserSessionJournal);
    button_browser(kBrowserSessionJournal);
    gAT = kSalesOrderTab;
}

// 316: the kit's lines go in and the add-item window is ready for the next item.
void kit_from_add_item_window() {
    reach("kit_to_order");
    kit_to_order(g_itemid);
    gWR = 1;
    if (platform::window_exists(kAddToOrderWindow)) {
        platform::select_window(kAddToOrderWindow);
        for (int control : {kDescriptionField, kIdField, kPriceField, kExtPriceText, kDiscPriceText,
                            kUserTextField})
            platform::set_control_text(kAddToOrderWindow, control, "");
        platform::set_control_text(kAddToOrderWindow, kQuantityField,
                                   format_number(g_qtyformat, 1));
    }
    g_last_found = 0;
    g_askquantity_once = 0;
    reach("enter_itemtosell");
    enter_itemtosell();
}

// 317
void kit_to_selling_window() {
    reach("kit_to_order");
    kit_to_order(g_itemid);
    gAT = kSalesOrderTab;
    redraw_selling_window();
}

// 318
void session_window() {
    if (!order_saved_if_changed()) return;
    reach("kill_browser");
    kill_browser(0);
    g_sessionlogon = 0;
    // As Sales does: without a session in use the day is found first, so a database that never
    // had a session (no session index) offers a new one, not one to continue.
    if (g_drawer_started == 0) {
        reach("find_session", 0);
        find_session(0);
    }
    reach("MakeSessionWindow", kSessionWindow);
    MakeSessionWindow();
}

// 408
void add_item_entry() {
    if (g_pref_A[kPrefAddItemsByScan] != 1) return;
    reach("add_items_window", kAddToOrderWindow);
    add_items_window();
}

// 504
void redraw_through_control() {
    gWR = 1;
    g_suppresslist = 0;
    g_showtouchpadonly = 0;
    g_itemjustadded = 0;
    reach("ClickControl", kRedrawControl);
    ClickControl(kRedrawControl);
}

// 505: only the item and contact records carry a picture entry; on the order tab the string
// list is the open order, whose entry 39 is one of its lines.
void picture_for_record() {
    if (gEM == 0 || (gAT != kItemsTab && gAT != kContactsTab)) return;
    reach("copy_picture_file", kPictureFolder);
    const std::string name = copy_picture_file(std::string(), kPictureFolder);
    if (name.empty()) return; // cancelled
    g_filename = name;
    const std::string id = field_cell(kRecordIdField, gAT);
    reach("save_record", gAT);
    const int err = save_record(gAT, id, {RecordField(kPictureEntry, name)});
    if (err == kRecordNoKey) showmessage("There is no record to put the picture on");
    // Any other failure was shown by the save; the record keeps its picture.
    gWR = 1;
}

// 6055
void next_item_cell() {
    g_lastcell = kNextItemCell;
    reach("ClickEdit", kNextItemCell);
    ClickEdit(0);
}

} // namespace

void internal_command_b(int16_t number, int16_t item) {
    switch (number) {
    case kSeatingTabCommand:
        seating_tab();
        return;
    case kClerkOnlyCommand:
        g_clerkonly = 1;
        select_clerk();
        return;
    case kSelectClerkCommand:
        select_clerk();
        return;
    case kListFinishOrderCommand:
        list_finish_order();
        return;
    case kBrowserRerunCommand:
        reach("button_browser", kBrowserRerun);
        button_browser(kBrowserRerun);
        return;
    case kContactNewOrderCommand:
        new_order_for_contact();
        return;
    case kSnapBackCommand:
        snap_back();
        return;
    case kSerialNumbersCommand:
        serial_numbers_for_item();
        return;
    case kTouchPadSizeCommand:
        reach("BuildTouchSize", kTouchPadSizeWindow);
        BuildTouchSize();
        return;
    case kSalesTransactionsCommand:
        sales_transactions_view();
        return;
    case kPurchaseOrdersViewCommand:
        purchase_orders_view();
        return;
    case kSessionJournalViewCommand:
        session_journal_view();
        return;
    case kNewTouchPadCommand:
        reach("new_touchpad");
        new_touchpad();
        return;
    case kNextTouchKeyCommand:
        reach("next_touch_key", int(g_keypad_clicked));
        next_touch_key();
        return;
    case kBrowserButton23Command:
        reach("button_browser", kBrowserButton23);
        button_browser(kBrowserButton23);
        return;
    case kKitFromAddItemCommand:
        kit_from_add_item_window();
        return;
    case kKitToOrderCommand:
        kit_to_selling_window();
        return;
    case kSessionWindowCommand:
        session_window();
        return;
    case kApplyTouchPadLayoutCommand:
        reach("InitializeTP");
        InitializeTP();
        return;
    case kBrowserKeyCommand:
        reach("keypress_browser", kBrowserKey133);
        keypress_browser(kBrowserKey133);
        return;
    case kGiftCardEditCommand:
        reach("BuildGiftCardEditWnd", kGiftCardEditWindow);
        BuildGiftCardEditWnd();
        return;
    case kItemOptionsCommand:
        reach("BuildItemOptionsWnd", gAT);
        BuildItemOptionsWnd();
        return;
    case kAddItemsWindowCommand:
        add_item_entry();
        return;
    case kCloseAllWindowsCommand:
        reach("close_all_windows");
        close_all_windows();
        return;
    case kRedrawTouchPadCommand:
        reach("drawnewkeypad", 1);
        drawnewkeypad(1);
        return;
    case kRedrawSellingCommand:
        redraw_through_control();
        return;
    case kRecordPictureCommand:
        picture_for_record();
        return;
    case kAddLineCommand:
        next_item_cell();
        return;
    default:
        break;
    }
    // The cases other topics own: the drawer's (324, 350), the print dialog's end (335) and the
    // special-pricing window's (343, 344, 400-402). Numbers without a case do nothing.
    if (drawer_command(number, item))
        reach("drawer_command", number);
    else if (print_internal_command(number, item))
        reach("print_internal_command", number);
    else if (special_pricing_command(number))
        reach("special_pricing_command", number);
}
