// The internal commands 222-285 and 2775 (see internal_commands.h). Each case is one step of a
// chain; what it hands on it queues. A case whose precondition fails does nothing.
#include "shell/internal_commands.h"

#include "common/alerts.h"
#include "common/card_tracks.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_boxes.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "designer/field_label.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/drawer_commands.h"
#include "drawer/serial_devices.h"
#include "exchange/end_of_day.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/day_end_reports.h"
#include "layout/print_jobs.h"
#include "orders/add_item_window.h"
#include "orders/amount_requests.h"
#include "orders/line_record.h"
#include "orders/line_repricing.h"
#include "orders/order_numbers.h"
#include "orders/order_scrolling.h"
#include "orders/payment_record.h"
#include "orders/payment_window.h"
#include "platform/event_pump.h"
#include "platform/serial.h"
#include "platform/windows.h"
#include "records/combo_boxes.h"
#include "records/field_editing.h"
#include "records/file_maintenance.h"
#include "records/find_window.h"
#include "reports/order_scan.h"
#include "reports/report_browser.h"
#include "reports/report_window.h"
#include "shell/dialog_routing.h"
#include "shell/globals.h"
#include "shell/print_commands.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_client.h"
#include "tender/card_on_file.h"
#include "tender/card_processing.h"
#include "tender/payment_authorisation.h"
#include "tender/payment_details_window.h"
#include "tender/posting.h"
#include "tender/tender_entry.h"
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/key_actions.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/touchkey_editor.h"
#include "touchkeys/touchkeys_state.h"

namespace {

constexpr int kCheckoutMenu = 3;
constexpr int kCheckoutItem = 15;
constexpr int kReportBrowserItem = 1;
constexpr int kNewOrderItem = 7;
constexpr int kRefreshItem = 19;
constexpr int kContactList = kRecordList;
constexpr int16_t kSheetOvertender = 52;
constexpr int kDrawerAuthorisationLevel = 15;

void checkout_again() {
    queue_command(kCheckoutMenu, kCheckoutItem);
}

void set_order_field(int k, const std::string& text) {
    set_field_cell(k, kOrderTable, text);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + k, text);
}

// The card's number as the order keeps it: masked, with the expiry left out and never a code.
std::string card_text_of_swipe() {
    return mask_card_number(g_creditcard_info_A[1]) + " :  : " + g_creditcard_info_A[3] + " " +
           g_creditcard_info_A[2];
}

void refuse_card(const std::string& title, const std::string& text) {
    g_auth_failed = 1;
    setparamtext();
    g_err = EZNoteAlert(title, text);
    wipe_card_text(g_cctrackdata);
    clear_card_info();
}

// 225: a swiped card (or the order's card on file) for the payment under way.
void card_swiped() {
    results_card_swiped();
    const int front = platform::front_window();
    if (front == kPaymentsWindow) EditDone(int16_t(kPaymentsWindow), 0);
    if (front == kSellingWindow) g_last_payment_amount = g_balance;
    // A card on file is charged through the gateway's reference; without one a swipe is needed.
    const bool on_file = g_valid_creditcard_scanned == 2 &&
                         !CFIndexGet(g_invoice_array, 362).empty() && g_cctrackdata.empty();
    if (!on_file && (g_valid_creditcard_scanned <= 0 || g_cctrackdata.size() < 17)) {
        g_creditcard_scanned = 0;
        g_valid_creditcard_scanned = 0;
        wipe_card_text(g_cctrackdata);
        g_sheet_alert = 1;
        refuse_card(g_valid_creditcard_scanned == 2 ? "Swipe the card again"
                                                    : "Unsupported Card Type",
                    "Check for Visa/MC/AMEX ");
        return;
    }
    g_update_order = 1;
    g_creditcard_scanned = 0;
    g_valid_creditcard_scanned = 0;
    if (money_compare(g_last_payment_amount, g_balance) > 0) {
        g_auth_failed = 1;
        gWR = 1;
        g_sheet_alert = kSheetOvertender;
        const std::string title = "Overtender " + format_number(g_dollar, g_last_payment_amount) +
                                  " is not permitted for this payment type";
        const std::string text = "Enter the current balance due as the payment amount.";
        if (DoSheetAlert(int16_t(front), title, text, 2, false, false) != 0) {
            setparamtext(); // no window to carry the sheet: the clerk is told all the same
            EZCautionAlert(title, text);
        }
        g_temp_talk = 1;
        SaySomething("Over payment not allowed");
        wipe_card_text(g_cctrackdata);
        return;
    }
    if (!on_file) {
        std::string swipe = g_cctrackdata;
        parse_creditcard_swipe(swipe); // wipes its copy
        CFIndexSet(g_invoice_array, 306, card_text_of_swipe());
    }
    if (g_paymentrequest != 0) return;
    g_paymentrequest = 2;
    if (front == kPaymentsWindow) print_payment_window(kPaymentsWindow);
    if (front == kSellingWindow) g_last_payment_amount = g_balance;
    const std::string& number = g_creditcard_info_A[1];
    if (!on_file && number.rfind('6', 0) == 0 && number.size() >= 17) {
        refuse_card("This is not a credit card", "Check for Visa/MC/AMEX ");
        return;
    }
    BuildwPaymentInfo();
}

// 226: the card payment of the details window, and what follows it.
void post_card_payment() {
    if (gAT == kSalesOrderTab) {
        g_postorder = 1;
        g_last_payment_amount = g_balance;
    }
    g_auth_failed = 1;
    g_editfieldstring = number_text(g_last_payment_amount);
    g_paymentrequest = 0;
    handle_credit_window();
    if (!money_is_zero(g_balance)) {
        checkout_again();
        return;
    }
    queue_command(kNoCommand, 0);
    g_cardauthorize = 0;
    const int32_t printer = g_pref_A[kPrefReceiptPrinter];
    if ((printer == 1 || printer == 3 || printer == 4) && g_sheet_alert == 0 &&
        g_pref_A[kPrefReceiptWhenPosting] == 1)
        g_print_invoice = 1;
}

// 229: the contact list opens to pick the order's customer.
void pick_customer() {
    if (g_update_order == 1) (void)save_order(g_ordernumber);
    g_reply = int16_t(check_printall(229, 0));
    if (g_reply == 2) return;
    g_select_newcustomer = 1;
    gAT = kContactsTab;
    g_last_browser_report = 0;
    g_bypass = 0;
    g_browser_items = gDBCount_A[2];
    g_browser_header = 21;
    g_browser_report = 21;
    g_active_tab_in_browser = kSalesOrderTab;
    queue_command(kCheckoutMenu, kReportBrowserItem);
}

// 234: the chosen contact becomes the order's customer; a contact that cannot be read leaves
// the order as it was.
void assign_contact() {
    for (int k = 1; k <= 10; ++k)
        g_payments_made_A[size_t(k)].clear();
    g_create_new_order = 0;
    g_last_record_A[kContactsTab] = g_lastselected_index;
    CFIndexClear(kContactList);
    if (open_list(kContactFolder, kContactList, g_cust_id) != 0) {
        gAT = kSalesOrderTab;
        return;
    }
    CFIndexSet(g_invoice_array, g_customer_indexrec, g_cust_id);
    gAT = kSalesOrderTab;
    g_update_order = 1;
    for (int k = 1; k <= 20; ++k)
        set_order_field(k, CFIndexGet(kContactList, k));
    if (gSM == 1) {
        g_customer_discount_level = 1;
        set_order_field(14, "1");
        set_order_field(15, CFIndexGet(kContactList, 25));
    } else if (gSM == 0) {
        g_customer_discount_level = int16_t(text_int(field_cell(14, kOrderTable)));
        if (g_customer_discount_level < 1) {
            g_customer_discount_level = 1;
            set_order_field(14, "1");
        }
    }
    set_order_field(39, CFIndexGet(kContactList, 39));
    set_order_field(13, CFIndexGet(kContactList, 24));
    g_customer_tax_level = int16_t(text_int(field_cell(15, kOrderTable)));
    g_store_window1_tab = kSalesOrderTab;
    g_select_newcustomer = 0;
    queue_command(kSaveOrderRecordCommand);
}

// 239: the cash drawer opens, after an authorisation when security asks for one.
void open_cash_drawer() {
    if (g_security_enabled == 1 && g_authenticated == 0) {
        g_authentication_level = kDrawerAuthorisationLevel;
        BuildPassWordAuthWnd(0);
        g_authenticated = 0;
        return;
    }
    g_authenticated = 1;
    switch (g_pref_A[kPrefReceiptPrinter]) {
    case 1:
        open_drawer();
        break;
    case 4:
        if (g_pref_A[kPrefCashDrawer] == 4) {
            open_drawer();
        } else {
            gprintRoutine = 4;
            newPrint("Open Drawer", 1);
        }
        break;
    case 3:
        if (gComPort == 0) open_port();
        if (gComPort != 0) platform::serial_write("\x07\r");
        break;
    default:
        break;
    }
    g_authenticated = 0;
}

// 246 and 250: the running totals as "DB Payments" holds them; false when it cannot be read.
bool load_payment_totals() {
    CFIndexClear(kWorkList);
    if (open_list(kActiveOrdersFolder, kWorkList, kPaymentsFile) != 0) return false;
    for (int k = 1; k <= 100; ++k)
        g_payment_amount_A[size_t(k)] = text_value(CFIndexGet(kWorkList, k));
    for (int h = 1; h <= 24; ++h) {
        g_hourly_totals_A[size_t(h)] = text_value(CFIndexGet(kWorkList, 100 + h));
        g_hourly_visits_A[size_t(h)] = text_int(CFIndexGet(kWorkList, 124 + h));
    }
    return true;
}

// 285: the FAST PAY key: the key's amount handed over in cash for what is left to pay.
void fast_pay() {
    const double amount = text_value(g_tp_price);
    if (money_compare(g_balance, amount) > 0) {
        setparamtext();
        g_err = EZCautionAlert("The Order Total is greater than Fast Pay amount", "");
        g_splitorder = 0;
        return;
    }
    g_amount_tendered = g_tp_price;
    g_last_payment_amount = amount;
    g_lastpaymenttype = kPaymentCash;
    g_postorder = 1;
    g_change_amount = round_money(amount - g_balance);
    complete_post();
}

} // namespace

void internal_command_a(int16_t number, int16_t item) {
    if (drawer_command(number, item)) return;         // 250, 270: the drawer's own
    if (print_internal_command(number, item)) return; // 243, 247: the label print's
    switch (number) {
    case 225: // card swiped
        card_swiped();
        break;
    case 226: // post a card payment
        post_card_payment();
        break;
    case 229: // pick the order's customer
        pick_customer();
        break;
    case 230: // rebuild all databases
        scan_folder(1, kItemFolder, 1);
        scan_folder(1, kContactFolder, 2);
        ScanOrders(1, kActiveOrdersFolder, 3);
        break;
    case 232: // rebuild this database: progress first
        MakeProgressWindow();
        show_my_progress_sheet();
        queue_command(kRescanActiveListCommand, 1);
        break;
    case 233: // rebuild the active list
        g_inc = 0;
        CFIndexClear(kWorkList);
        scan_folder(1, 0, gAT);
        check_backdrop();
        gWR = 1;
        g_mergesales = 0;
        g_all_sales = 0;
        if (platform::front_window() == 21 || platform::front_window() == 22)
            queue_command(kCheckoutMenu, kRefreshItem);
        break;
    case 234: // assign the chosen contact
        assign_contact();
        break;
    case 235: // sort
        MakeProgressWindow();
        show_my_progress_sheet();
        if (gAT >= kItemsTab && gAT <= kSalesOrderTab) {
            sort_array(gAT, kRecordList);
            CFIndexSet(kRecordList, 0, CFIndexGet(gAT, 0));
        }
        closesheet();
        if (platform::front_window() == kSellingWindow) up::print_window(kSellingWindow);
        break;
    case 236: // file maintenance
        if (platform::window_exists(61)) button_browser(208);
        BuildfilemaintenanceWnd();
        break;
    case 237: // stamp and save the order
        update_order_record(g_ordernumber);
        if (platform::window_exists(kSellingWindow)) platform::select_window(kSellingWindow);
        queue_command(kNoCommand, 0);
        break;
    case 239: // open the cash drawer
        open_cash_drawer();
        break;
    case 240: // the card client's authorisation result
        handle_credit_window();
        break;
    case 242: // edit this touch key
        g_keypad_clicked = g_cell_clicked;
        handle_edit(0);
        EditTouchKey(1);
        break;
    case 245: // the new customer's order
        g_customer_for_order = 1;
        g_account_for_order = g_array_A[1];
        start_new_order();
        g_start_new_order_new_customer = 0;
        gAT = kSalesOrderTab;
        up::print_window(kSellingWindow);
        break;
    case 246: // back to the order tab with the totals reloaded
        gAT = kSalesOrderTab;
        load_payment_totals();
        break;
    case 253: // after an import
        gAT = kItemsTab;
        queue_command(kRebuildActiveCommand);
        dyn_empty(15);
        break;
    case 260: // the report browser from the report layout
        g_last_browser_report = 0;
        BuildBrowserWindow();
        break;
    case 261:
        add_from_browser();
        break;
    case 262: // a clerk's card swiped on the home tab
        queue_command(kCheckoutMenu, kNewOrderItem);
        break;
    case 273:
        BuildFieldEditWnd();
        break;
    case 274: // ask for the item
        g_found_item = 0;
        g_useritemdescription.clear();
        if (gSM == 0 || gSM == 1) {
            if (g_windowopen_A[19] == 0) enter_itemtosell();
            request_information();
        }
        break;
    case 275: // the on-screen keyboard
        g_openkeyboard = 0;
        g_keyboard_on = 1;
        g_keyboardtext =
            (gAT == kSalesOrderTab || gAT == kPaymentsTab) && g_keyboard_type == 1 ? 0 : 1;
        FloatingWindow(39);
        break;
    case 276: // the drop-down list of the clicked field
        RefreshWindow();
        g_combobox_name = field_cell(g_lastcell, gAT);
        MakeComboBox(g_combobox_name);
        gWR = 1;
        break;
    case 277: // File > Open on the home window: quits once started, through the quit flag so
              // that the open order and the windows are saved on the way out
        if (g_notstarted == 0) platform::set_quit_requested(true);
        break;
    case 279: // enter payment
        if (g_editfield == 0 && gLM == 0 && !money_is_zero(g_balance)) {
            g_firstpayment_key = 0;
            set_payment(20, format_number(g_dollar, g_balance));
            SaySomething("Enter payment");
        }
        break;
    case 280: // a touch key with no order open
        start_new_order();
        click_to_add(g_touchpad_hitrect, 2);
        g_itemjustadded = 0;
        break;
    case 281: // the session report
        gAT = kSalesOrderTab;
        g_date_range = 0;
        g_all_sales = 0;
        g_all_posted = 0;
        queue_command(kCheckoutMenu, kReportBrowserItem);
        break;
    case 283: // the day-end report
        g_report_title.clear();
        if (g_select_session == 1) g_browser_view = 0;
        if (g_select_session == 0) g_browser_view = 1;
        multiple_reports();
        break;
    case 284: // the day-end upload
        if (!g_prefstring_A[kPrefUploadUrl].empty() && g_pref_A[kPrefReportUploading] == 1)
            end_of_day(0);
        break;
    case 285: // fast pay
        fast_pay();
        break;
    case 2775: // the keyboard's close key
        if (int front = platform::front_window();
            front == 1 || front == 2 || front == 3 || front == kPaymentsWindow) {
            EditDone(int16_t(front), g_editfield);
            gWR = 1;
            g_numberonly = 0;
        }
        checkkeyboard(1);
        break;
    default:
        break;
    }
}
