// Posting a payment and the sale.
//
// post_sale is all or nothing, whenever the process dies. Its invariants:
//   1. Compute first. Every effect of the payment (the payment record, the totals by type and
//      hour, the journal records, the posted or partly paid order, the day totals, a customer's
//      credit or points) is worked out in memory before anything is written. Balances (credit,
//      points) are checked under their record's lock then, so every refusal comes before the
//      commit and leaves memory and disk as they were.
//   2. Commit. The station's posting record (posting_record.h), naming the order, the posting's
//      id and every effect with what it writes, is written and flushed. Before it is on disk
//      nothing of the posting is: a crash leaves the order open and unchanged.
//   3. Effects. Each effect is written so that doing it again changes nothing: the station's
//      files ("DB Payments", the session journal, the order files) take the content the record
//      gives; the session journal takes its records right after the record that was last before
//      the posting; a shared record (day totals, a contact) changes through a pending change
//      beside it, which whoever locks the record next settles; the clerk's day journal, shared by
//      the clerk's stations, is appended once and noted done in the record.
//   4. End. The record is deleted once every effect is in. Start-up, before the main loop,
//      completes a record a dead process left (no print, no kick), and so does the next payment
//      after a write that failed; a record completed twice, or a completion killed midway,
//      changes nothing more.
//   5. The drawer kicks, the pole shows the change and the receipt is asked for only after the
//      effects are in: a payment that was not recorded opens no drawer.
#include "tender/posting.h"

#include "common/alerts.h"
#include "common/card_tracks.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/serial_devices.h"
#include "exchange/kiosk_link.h"
#include "layout/backdrop_and_palettes.h"
#include "orders/add_item.h"
#include "orders/customer_window.h"
#include "orders/line_record.h"
#include "orders/order_entry.h"
#include "orders/order_lookup.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "orders/payment_record.h"
#include "orders/payment_window.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/serial.h"
#include "platform/windows.h"
#include "storage/day_totals.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"
#include "tender/card_processing.h"
#include "tender/contact_history.h"
#include "tender/order_totals.h"
#include "tender/payment_capture.h"
#include "tender/payment_details_window.h"
#include "tender/posting_effects.h"
#include "tender/posting_record.h"
#include "tender/stock_posting.h"
#include "tender/tender_entry.h"
#include "touchkeys/touchpad_window.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPaymentsTable = 4;
constexpr int kCheckoutMenu = 3;
constexpr int kCheckoutItem = 15;
constexpr int16_t kSheetBalanceRemains = 1;
constexpr int16_t kSheetNoTerms = 15;
constexpr int kTotalsCountMaskWidth = 5;
constexpr int16_t kPaymentGiftCard = 11;

// Order fields and invoice-list entries.
constexpr int kFieldTerms = 13;
constexpr int kFieldDate = 25;
constexpr int kFieldPostingTime = 26;
constexpr int kFieldStatus = 29;
constexpr int kFieldSavings = 64;
constexpr int kFieldPoints = 87;
constexpr int kFieldCardNote = 95;
constexpr int kEntryFolderPath = 309;
constexpr int kEntryCardText = 306;
constexpr int kEntryCardReference = 362;

std::string order_field(int k) {
    return field_cell(k, kOrderTable);
}

void set_order_field(int k, const std::string& text) {
    set_field_cell(k, kOrderTable, text);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + k, text);
}

// A sheet on the current window; an alert when no window can carry it, so the clerk is told.
void sheet(const std::string& title, const std::string& text) {
    if (DoSheetAlert(int16_t(gactiveWnd), title, text, 2, false, false) != 0) {
        setparamtext();
        EZCautionAlert(title, text);
    }
}

void set_status_text(const std::string& text) {
    g_array_A[kStatusTextSlot] = text;
    set_field_cell(21, kPaymentsTable, text);
}

bool has_pole() {
    return g_pref_A[kPrefDisplayPole] == 1 || g_pref_A[kPrefDisplayPole] == 2;
}

// Sends drawer-kick bytes and a CR on the serial port, opening it first; nothing when it cannot
// be opened.
void kick(int32_t code) {
    const std::string bytes = drawer_kick_bytes(code, false);
    if (bytes.empty()) return;
    if (gComPort == 0) open_port();
    if (gComPort == 0) return;
    platform::serial_write(bytes + "\r");
}

// What memory held before the payment, put back when the payment is refused or not committed.
struct Snapshot {
    std::vector<std::string> invoice;
    std::array<std::string, kGridFields> order_fields, payment_fields;
    std::array<double, 101> payment_amounts{};
    std::array<double, 25> hourly_totals{};
    std::array<int32_t, 25> hourly_visits{};
    double balance = 0, change = 0;
    int32_t last_payment_entry = 0;
    int16_t postorder = 0, update_order = 0, postreset = 0;
    int orderfolder = 0;
    double savings = 0, points = 0;

    Snapshot() {
        invoice = gStringList_A[size_t(g_invoice_array)];
        for (int k = 0; k < kGridFields; ++k) {
            order_fields[size_t(k)] = field_cell(k, kOrderTable);
            payment_fields[size_t(k)] = field_cell(k, kPaymentsTable);
        }
        payment_amounts = g_payment_amount_A;
        hourly_totals = g_hourly_totals_A;
        hourly_visits = g_hourly_visits_A;
        balance = g_balance;
        change = g_change_amount;
        last_payment_entry = gLastPaymentArray;
        postorder = g_postorder;
        update_order = g_update_order;
        postreset = g_postreset;
        orderfolder = g_orderfolder;
        savings = g_savings;
        points = g_points_total;
    }
    void restore() const {
        gStringList_A[size_t(g_invoice_array)] = invoice;
        for (int k = 0; k < kGridFields; ++k) {
            set_field_cell(k, kOrderTable, order_fields[size_t(k)]);
            set_field_cell(k, kPaymentsTable, payment_fields[size_t(k)]);
        }
        g_payment_amount_A = payment_amounts;
        g_hourly_totals_A = hourly_totals;
        g_hourly_visits_A = hourly_visits;
        g_balance = balance;
        g_change_amount = change;
        gLastPaymentArray = last_payment_entry;
        g_postorder = postorder;
        g_update_order = update_order;
        g_defer_day_totals = 0;
        g_deferred_day_total = 0;
        g_postreset = postreset;
        g_orderfolder = orderfolder;
        g_savings = savings;
        g_points_total = points;
        g_posting_effects.clear();
    }
};

std::string new_posting_id() {
    return platform::station_tag() + "-" + std::to_string(stamp_now()) + "-" +
           std::to_string(::getpid()) + "-" + std::to_string(++g_postings_made);
}

// Tells the clerk why a balance held by the posting does not cover it.
void refuse_balance(const SharedEffect& e, int err, double available) {
    setparamtext();
    if (e.folder == kContactFolder) {
        if (err != kSharedRefused)
            EZNoteAlert("This customer's record cannot be read",
                        "Nothing was paid. Please choose another form of payment.");
        else
            EZNoteAlert(e.reserve_entry == 81 ? "There is not enough credit for this payment"
                                              : "There are not enough points for this payment",
                        "Please choose another form of payment.");
        return;
    }
    if (err != kSharedRefused)
        EZNoteAlert("Card : " + mask_card_number(e.name) + " not found",
                    "Nothing was paid. Please choose another form of payment.");
    else if (money_compare(available, 0) <= 0)
        EZNoteAlert("There is a zero balance on this card.", " It cannot be used for a payment.");
    else
        EZNoteAlert(format_number(g_dollar, available) + " is available to use.",
                    "Nothing was paid. Please enter the amount again.");
}

// The commit. A posting that spends a balance writes its record prepared, then holds every such
// balance under its record's lock (checked there: another station's spend is either in or held)
// and commits with the locks still held; the rest writes the record alone. 0 when committed;
// kSharedRefused when a balance does not cover its spend (the clerk told); else a write's status.
int commit_posting(PostingRecord& r) {
    std::vector<SharedReservation> holds;
    std::vector<size_t> held;
    for (size_t k = 0; k < r.shared.size(); ++k) {
        const SharedEffect& e = r.shared[k];
        if (e.reserve_entry == 0) continue;
        holds.push_back({e.folder, e.name, e.reserve_entry, e.adds});
        held.push_back(k);
    }
    if (holds.empty()) return write_posting_record(r);
    r.prepared = true;
    if (int err = write_posting_record(r); err != 0) return err;
    int refused = -1;
    double available = 0;
    const int err = reserve_shared(
        holds, kWorkList, r.id, [&] { return commit_posting_record(r); }, &refused, &available);
    if (err == 0) return 0;
    (void)discard_posting_record(); // left behind, it is rolled back by the next recovery
    if (refused < 0) return err;
    refuse_balance(r.shared[held[size_t(refused)]], err, available);
    return kSharedRefused;
}

// The savings text of a posted order: the field's label, the currency and the amount.
std::string savings_text(double savings) {
    const char* mask = savings < 10      ? "#.##"
                       : savings < 100   ? "##.##"
                       : savings < 1000  ? "###.##"
                       : savings < 10000 ? "####.##"
                                         : nullptr;
    return field_label(kFieldSavings, kOrderTable) + " " + g_prefstring_A[102].substr(0, 5) +
           (mask ? format_number(mask, savings) : format_number(g_dollar, savings));
}

std::string posting_time() {
    const DateTime now = date_time_of(stamp_now());
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return localdate(g_dateformat) + " " + clock;
}

// Turns the open order into its posted form (the fields a posted order keeps).
void mark_posted() {
    set_order_field(kFieldStatus, "Posted");
    for (int entry : {kEntryCardReference, kEntryCardText})
        CFIndexSet(g_invoice_array, entry, "");
    set_order_field(kFieldCardNote, "");
    g_update_order = 1;
    g_printafterpost = 1;
    g_savings = 0;
    g_points_total = 0;
    g_order_edit_authenticated = 0;
    process_the_order();
    set_order_field(kFieldSavings, g_savings > 0 ? savings_text(g_savings) : std::string());
    g_postprint = 1;
    if (g_training_mode == 0) g_postorderVUSK = 1; // the kiosk's reply is owed after the receipt
    set_order_field(kFieldPostingTime, posting_time());
    g_points_total += g_subtotal_order * text_value(g_prefstring_A[kPrefDollarPointValue]);
    set_order_field(kFieldPoints, number_text(g_points_total));
}

// Once posted, a gift card line keeps the card's number masked: the whole number stays only in
// the card's own record, which the posting's effects have by then taken it for.
void mask_gift_card_lines() {
    for (int line = 1; line <= kLastLine; ++line) {
        std::string record = CFIndexGet(g_invoice_array, line);
        std::vector<std::string> fields;
        for (size_t start = 0;;) {
            const size_t tab = record.find('\t', start);
            fields.push_back(record.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (fields.size() <= size_t(kLineUserText)) continue;
        std::string& user_text = fields[size_t(kLineUserText - 1)];
        const std::string shown = shown_line_user_text(
            fields[size_t(kLineCode - 1)], fields[size_t(kLineDescription - 1)], user_text);
        if (shown == user_text) continue;
        user_text = shown;
        record.clear();
        for (size_t k = 0; k < fields.size(); ++k)
            record += (k == 0 ? "" : "\t") + fields[k];
        CFIndexSet(g_invoice_array, line, record);
    }
}

enum class Outcome { PaymentOnly, BalanceRemains, Posted };

// Builds the posting record of the payment just recorded in memory.
PostingRecord build_record(Outcome outcome) {
    PostingRecord r;
    r.id = new_posting_id();
    r.order_name = order_file_name(g_ordernumber, gSM);
    r.session_name = gSession_A[0];
    // The posting's records go right after the journal's last record (after its header "New",
    // record 0, when it is empty or new); a journal that cannot be read now is searched later.
    if (journal_last_record(kActiveOrdersFolder, r.session_name, r.session_after) != 0)
        r.session_after = kJournalAppendOnce;
    else if (r.session_after < 0)
        r.session_after = 0;

    const double balance = g_balance;
    if (outcome == Outcome::Posted) {
        g_postorder = 1;
        r.session_records = sale_journal_records(3);
        g_balance = balance;
        r.clerk_name = format_clerk_session(Strip(order_field(31)));
        r.clerk_records = sale_journal_records(7);
        g_balance = balance;
        mark_posted();
        mask_gift_card_lines();
        r.order_folder = kCompletedOrdersFolder;
        r.remove_from = kActiveOrdersFolder;
    } else {
        const int16_t posting = g_postorder;
        g_postorder = 0; // the payment alone is journalled
        r.session_records = sale_journal_records(3);
        g_postorder = posting;
        g_balance = balance;
        g_update_order = 1;
        r.order_folder = kActiveOrdersFolder;
    }
    r.order_entries = gStringList_A[size_t(g_invoice_array)];
    if (!r.order_entries.empty()) r.order_entries[0].clear();
    r.payments = payments_file_entries();

    if (!money_is_zero(g_deferred_day_total)) {
        const DateTime now = date_time_of(stamp_now());
        SharedEffect totals{kDailyTotalsFolder, kDailyTotalsFile, {}};
        totals.adds.push_back({daily_hour_amount_entry(now.hour), g_deferred_day_total, g_dollar});
        totals.adds.push_back(
            {daily_hour_count_entry(now.hour), 1, std::string(kTotalsCountMaskWidth, '#')});
        if (int day = daily_day_amount_entry(GetDayOfYearForCurrentDate()); day >= 0)
            totals.adds.push_back({day, g_deferred_day_total, g_dollar});
        r.shared.push_back(totals);
    }
    if (!g_tender_contact_id.empty() && !money_is_zero(g_tender_contact_delta))
        r.shared.push_back({kContactFolder,
                            g_tender_contact_id,
                            {{g_tender_contact_field, g_tender_contact_delta, std::string()}},
                            g_tender_contact_delta < 0 ? g_tender_contact_field : 0});
    if (g_lastpaymenttype == kPaymentGiftCard && !g_giftcard_redeem_number.empty())
        r.shared.push_back(
            giftcard_redemption_effect(g_giftcard_redeem_number, g_giftcard_redeem_amount));
    for (SharedEffect& e : g_posting_effects)
        r.shared.push_back(std::move(e));
    g_posting_effects.clear();
    return r;
}

void show_change() {
    if (money_is_zero(g_change_amount)) {
        g_change_amount = 0;
        if (has_pole()) {
            print_display_pole(g_prefstring_A[kPrefPoleMessage], 2);
            print_display_pole("Thank You", 1);
        }
        g_showchange = 0;
        return;
    }
    g_change_message = "Change Due \r" + format_number(g_dollar, g_change_amount);
    g_showchange = 1;
    g_fade_amount = 0.001;
    if (has_pole()) {
        print_display_pole(g_prefstring_A[kPrefPoleMessage], 2);
        print_display_pole(g_change_message, 1);
    }
}

void kick_and_request_receipt() {
    const int32_t printer = g_pref_A[kPrefReceiptPrinter];
    const int32_t code = g_pref_A[kPrefCashDrawer];
    if (printer == 1) {
        kick(code);
    } else if (printer == 3 && g_pref_A[kPrefReceiptWhenPosting] != 1) {
        // The serial receipt's head kicks the drawer; without a receipt posting kicks it.
        kick(code);
    } else if (printer == 4 && code == 4) {
        kick(code);
    }
    if (g_sheet_alert == 0 && g_pref_A[kPrefReceiptWhenPosting] == 1) {
        g_invoice_print_form = int16_t(g_pref_A[kPrefReceiptFormat]);
        g_print_invoice = 1;
    } else {
        g_printall = 0;
    }
}

void reset_for_next_order() {
    gAT = kSalesOrderTab;
    g_auth_failed = 0;
    g_keypad_page = 0;
    g_touchpad = 0;
    g_print_layout = 0;
    g_postorder = 0;
    g_amount_tendered.clear();
    set_status_text("");
    g_valid_creditcard_scanned = 0;
    g_creditcard_scanned = 0;
    wipe_card_text(g_cctrackdata); // the swipe served this payment only
    g_last_payment_amount = 0;
    g_lastpaymenttype = 0;
    g_ccardsaletype = 0;
    g_combine_order = 0;
}

void forget_tender_contact() {
    g_tender_contact_id.clear();
    g_tender_contact_field = 0;
    g_tender_contact_delta = 0;
    forget_giftcard_redemption();
}

} // namespace

int recover_unfinished_posting() {
    PostingRecord record;
    int err = read_posting_record(record);
    if (err == platform::kFileNotFound || err == kNoFolderErr) return 0;
    if (err != 0) {
        platform::console_line("An unfinished posting cannot be read (" + std::to_string(err) +
                               "); it is left for inspection.");
        return err;
    }
    err = apply_posting_record(record, false);
    if (err == kPostingRolledBack) {
        platform::console_line("The posting of " + record.order_name +
                               " had not committed; the order was left as it was.");
        return 0;
    }
    if (err == 0) platform::console_line("The posting of " + record.order_name + " was completed.");
    return err;
}

int alert_balancedue(double, int16_t) {
    queue_command(kCheckoutMenu, kCheckoutItem);
    g_print_invoice = 0;
    return 0;
}

int post_sale(double amount) {
    g_print_layout = 0;
    g_orderfolderpath = CFIndexGet(g_invoice_array, kEntryFolderPath);
    g_additems_to_order = 0;
    (void)dataDelete(3, g_sales_order_file);

    if (g_auth_failed == 1) {
        g_postorder = 0;
        g_ccardsaletype = 0;
        return 0;
    }
    if (g_auth_failed != 0) return 0;

    // A posting a failed write left unfinished is completed first: it must never count twice.
    if (recover_unfinished_posting() != 0) {
        setparamtext();
        EZStopAlert("The last payment is not filed yet",
                    "The disk could not be written. Free some space and try again.");
        return 0;
    }

    // Posting an order twice is refused before anything of the payment is recorded.
    if (g_postorder == 1 && order_field(kFieldStatus) == "Posted") {
        g_postorder = 0;
        g_postprint = 0;
        sheet("This order has already been posted", "The Post function can only be done once.");
        return 0;
    }

    const Snapshot before;
    g_posting_effects.clear();
    const int16_t type = g_lastpaymenttype;
    g_change_amount = 0;
    if (type == kPaymentStoreCharge) amount = store_charge_amount(amount);
    if (!money_is_zero(amount)) {
        if (order_field(kFieldDate).empty()) {
            set_order_field(kFieldDate, localdate(0));
            CFIndexSet(g_invoice_array, kOrderFieldEntry + kFieldDate, localdate(0));
        }
        if (type == kPaymentStoreCharge) {
            const std::string terms = upper_text(order_field(kFieldTerms));
            if (terms.empty() || terms == "CASH") {
                g_sheet_alert = kSheetNoTerms;
                sheet("Terms have not been established for this Contact",
                      "Payment transaction was not completed. This contact must have valid "
                      "Terms to be able to have a store charge.");
                SaySomething("Terms have not been established ");
                g_postorder = 0;
                before.restore();
                return 0;
            }
        }
        const double hourly = round_money(amount);
        g_defer_day_totals = 1;
        g_deferred_day_total = 0;
        const int recorded = add_payment(number_text(amount), type, kPaymentModeTender);
        g_defer_day_totals = 0;
        if (recorded != kPaymentRecorded) {
            before.restore();
            return 0;
        }
        if (g_postorder == 0) record_contact_order(2);
        const int hour = hour_index(date_time_of(stamp_now()).hour);
        g_hourly_totals_A[size_t(hour)] += hourly - g_change_amount;
        g_hourly_visits_A[size_t(hour)] += 1;
    }

    Outcome outcome = Outcome::Posted;
    if (g_postorder != 1)
        outcome = Outcome::PaymentOnly;
    else if (money_compare(g_balance, 0) > 0 && type != kPaymentStoreCharge)
        outcome = Outcome::BalanceRemains;

    PostingRecord record = build_record(outcome);
    int err = commit_posting(record);
    if (err == kSharedRefused) {
        before.restore();
        forget_tender_contact();
        queue_command(kCheckoutMenu, kCheckoutItem);
        return 0;
    }
    if (err != 0) {
        before.restore();
        forget_tender_contact();
        platform::console_line("Posting: the posting record could not be written (" +
                               std::to_string(err) + "); nothing was recorded.");
        setparamtext();
        EZStopAlert("The payment was not recorded",
                    "The disk could not be written. Free some space and try again.");
        return 0;
    }
    g_deferred_day_total = 0;
    forget_tender_contact();
    g_update_order = 0; // the record's effects file the order
    err = apply_posting_record(record, true);
    if (err != 0) {
        setparamtext();
        EZStopAlert("The payment is recorded but not yet filed",
                    "The disk could not be written. It is filed at the next payment or when "
                    "the program starts again.");
    }

    show_change();
    if (gSM == 0 && money_is_zero(g_balance) && g_postorder == 1) {
        SaySomething("Transaction complete ");
        if (g_pref_A[kPrefReceiptWhenPosting] == 1) g_print_invoice = 1;
    }
    if (outcome == Outcome::BalanceRemains) g_sheet_alert = kSheetBalanceRemains;
    kick_and_request_receipt();

    switch (outcome) {
    case Outcome::PaymentOnly:
        check_backdrop();
        g_postprint = 0;
        g_update_order = err != 0 ? 1 : 0;
        gAT = kSalesOrderTab;
        g_printafterpost = 0;
        return 0;
    case Outcome::BalanceRemains:
        set_status_text("A Balance amount remains");
        alert_balancedue(g_balance, 0);
        return 0;
    case Outcome::Posted:
        break;
    }
    HidePaymentWindow();
    // The order's table is free once its posting is committed.
    if (gSM == 0 && g_bistal == 1) remove_fromlocation(record.order_name);
    g_merge_transactions_to_logs = 1;
    g_clerk_journal_posted = 1;
    g_release_to_kiosk = 1;
    g_postreset = 1;
    g_totalpayments = text_value(CFIndexGet(g_invoice_array, 302));
    g_orderstatus = 2;
    check_backdrop();
    if (g_windowopen_A[kCustomerOrderWindow] != 0) ghost_window(kCustomerOrderWindow);
    reset_for_next_order();
    return 0;
}

int complete_post() {
    g_auth_failed = 0;
    g_sheet_alert = 0;
    if (CFIndexGet(g_invoice_array, 1).size() <= 1) return 0;
    post_sale(g_last_payment_amount);
    if (g_sheet_alert != 0) return 0;
    HidePaymentWindow();
    if (g_pref_A[kPrefReceiptWhenPosting] == 1 || !platform::window_exists(kSellingWindow))
        return 0;
    platform::select_window(kSellingWindow);
    if (g_pref_A[kPrefSplashAfterSale] == 1) {
        if (gSM == 0)
            up::change_tab(kHomeTab);
        else
            print_window(kSellingWindow);
    } else if (g_pref_A[kPrefSplashAfterSale] == 0) {
        print_window(kSellingWindow);
    }
    return 0;
}

int post_to_complete() {
    const double amount = round_money(text_value(g_editfieldstring));
    g_last_payment_amount = amount;
    g_change_amount = 0;
    g_sheet_alert = (g_postorder == 1 && money_compare(g_balance, amount) > 0 &&
                     money_compare(amount, 0) > 0 && money_compare(g_balance, 0) > 0)
                        ? kSheetBalanceRemains
                        : 0;
    const int16_t type = g_lastpaymenttype;
    const bool card = (type >= 2 && type <= 8) || type == kPaymentPinPadCard;
    if (card) {
        if (money_compare(amount, g_balance) > 0 && money_compare(amount, 0) > 0 &&
            money_compare(g_balance, 0) > 0) {
            g_alert_param_A = {"OK", "Enter Payment", "", ""};
            if (EZCautionAlert("This payment type cannot exceed the balance due",
                               "Enter the correct payment amount or click OK to adjust the "
                               "payment to the balance due. ") != 1) {
                queue_command(kCheckoutMenu, kCheckoutItem);
                return 0;
            }
            g_last_payment_amount = g_balance;
            g_editfieldstring = format_number(g_dollar, g_balance);
        }
        if (g_pref_A[kPrefCardProcessorKind] == 4) {
            set_status_text(type == kPaymentPinPadCard ? "Enter CC on IPAD" : "Swipe Card");
            print_payment_window(kPaymentsWindow);
            queue_command(type == kPaymentPinPadCard ? 31117 : type == 7 ? 31007 : 31001);
            return 0;
        }
        if (!g_array_A[kTypedAmountSlot].empty() &&
            !money_is_zero(text_value(g_array_A[kTypedAmountSlot])) &&
            g_pref_A[kPrefNoCardInfo] == 0) {
            print_payment_window(kPaymentsWindow);
            BuildwPaymentInfo();
            return 0;
        }
        complete_post();
        return 0;
    }
    if (type >= 9 && type <= 14) {
        if (money_is_zero(amount)) return 0;
        print_payment_window(kPaymentsWindow);
        BuildwPaymentInfo();
        return 0;
    }
    complete_post();
    return 0;
}
