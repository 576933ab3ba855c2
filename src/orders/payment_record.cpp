// The payment record (add_payment) and the pre-authorisation of a card (authorize_cc).
#include "orders/payment_record.h"

#include "common/alerts.h"
#include "common/card_tracks.h"
#include "common/dates.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "orders/order_numbers.h"
#include "platform/geometry.h"
#include "storage/day_totals.h"
#include "storage/field_grid.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_client.h"
#include "tender/card_on_file.h"
#include "tender/card_processing.h"
#include "tender/card_types.h"
#include "tender/tender_entry.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPaymentLayer = 14; // the control layer of the payment window
constexpr int kPaymentsTable = 4;
constexpr int kFieldChange = 19;
constexpr int kFieldLastAmount = 20;
constexpr int kFieldTerms = 13;
constexpr int kFieldSecondDate = 25;
constexpr int kFieldClerk = 31;
constexpr size_t kCardTextChars = 30;
// Applied by add_payment itself, so callers pass the plain amount.
constexpr double kAuthorisedShare = 1.2; // a pre-authorisation holds 120 % (room for a tip)
constexpr int16_t kSheetNoTerms = 15;

// Invoice-list entries.
constexpr int kEntryPaidMark = 300;
constexpr int kEntryBalance = 301;
constexpr int kEntryPaid = 302;
constexpr int kEntryPaymentDate = 303;
constexpr int kEntryReturn = 305;
constexpr int kEntryChange = 307;
constexpr int kEntryTendered = 308;
constexpr int kEntryNumericDate = 310;
constexpr int kEntryCardReference = 362;
constexpr int kEntryCardMark = 363;
constexpr int kEntryApproval = 364;
constexpr int kEntryPrintMark = 602;

constexpr int16_t kTipReceiptForm = 8;

struct SlotLabel {
    int slot;
    const char* label;
};
// Fallback names for slots 35 to 50, used when the payment window's button has no label. Slot 72
// has no row and ends up as "Type 17".
constexpr SlotLabel kSlotLabels[] = {
    {35, "Visa"},      {36, "MasterCard"},       {37, "AmEx"},
    {38, "Discover"},  {39, "Credit Cards"},     {40, "Others"},
    {41, "Pin Debit"}, {42, "EFTPOS"},           {43, "Checks"},
    {44, "Coupons"},   {45, "Gift Certificate"}, {46, "Credits"},
    {47, "Cash"},      {48, "Miscellaneous"},    {49, "Charge Account"},
    {50, "Paid Out"},
};

std::string invoice(int entry) {
    return CFIndexGet(g_invoice_array, entry);
}

// The amount handed over or the change, in the mask its size asks for.
std::string cash_text(double amount) {
    // The mask follows the size without its sign, so -7.50 takes the same mask as 7.50. From 1000
    // upwards the general money format is used.
    double size = std::abs(amount);
    const char* mask = size < 10 ? "#.##" : size < 100 ? "##.##" : size < 1000 ? "###.##" : nullptr;
    return mask ? format_number(mask, amount) : format_number(g_dollar, amount);
}

std::string time_of_day() {
    DateTime now = date_time_of(stamp_now());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return text;
}

// Returns 0 when the list is full, which cannot be mistaken for an entry number.
int first_free_payment_entry() {
    for (int entry = kFirstPaymentEntry; entry <= kLastPaymentEntry; ++entry)
        if (invoice(entry).empty()) return entry;
    return 0;
}

// Slots 40 (Others) and 42 (EFTPOS) are not counted as cards here; their text still passes through
// mask_card_digits.
bool is_card_slot(int slot) {
    return (slot >= 35 && slot <= 39) || slot == 41;
}

// Call this only after the texts have been copied into the record or the invoice entries, because
// the approval code and response are gone afterwards.
void forget_payment_card_texts() {
    wipe_card_text(g_creditcardnumber);
    wipe_card_text(g_ccExpiration);
    g_authpaytransaction_response.clear();
    g_authpayresponse.clear();
    g_approvalcode.clear();
}

} // namespace

// Negative when more has been paid than the order now costs, for example after a line was removed.
double unpaid_balance() {
    return round_money(g_total_order - text_value(invoice(kEntryPaid)));
}

// With 30.00 unpaid, 50.00 becomes 30.00, 20.00 stays 20.00 and a credit of -5.00 stays -5.00. On
// an overpaid order a positive charge becomes 0.
double store_charge_amount(double amount) {
    const double unpaid = unpaid_balance();
    return money_compare(amount, unpaid) > 0 && money_compare(amount, 0) > 0 ? std::max(unpaid, 0.0)
                                                                             : round_money(amount);
}

// The type is the index into the table: type 9 gives slot 43. Types 1 and 13 share slot 47, so
// their running totals are added together.
int payment_slot(int type) {
    static constexpr int kSlots[18] = {40, 47, 35, 36, 37, 38, 39, 41, 42,
                                       43, 44, 45, 46, 47, 48, 49, 50, 72};
    return type >= 1 && type <= 17 ? kSlots[type] : 40;
}

// Type 9 reads the label of cell 29; if that is empty, slot 43 gives "Checks".
std::string payment_type_name(int type) {
    std::string label = field_label(type + 20, kPaymentLayer);
    if (!label.empty()) return label;
    int slot = payment_slot(type);
    for (const SlotLabel& s : kSlotLabels)
        if (s.slot == slot) return s.label;
    return "Type " + std::to_string(type);
}

// Checks for refusals first, then splits the amount into payment and change, builds the record,
// updates the invoice entries and adds the day totals last. A refusal therefore leaves the invoice
// list and the running totals untouched. It consumes the global card texts, so these must be set
// before the call.
int add_payment(const std::string& amount_text, int16_t type, int16_t mode) {
    g_balance = round_money(g_balance);
    int entry = first_free_payment_entry();
    if (entry == 0) {
        EZCautionAlert("No more payments can be added to this order.",
                       "An order holds at most 50 payments.");
        return kPaymentListFull;
    }
    if (type == kPaymentStoreCharge) {
        // A contact whose terms are empty or CASH, in any letter case, cannot charge to an
        // account. This refusal also clears g_postorder, which a full list does not.
        std::string terms = upper_text(field_cell(kFieldTerms, kOrderTable));
        if (terms.empty() || terms == "CASH") {
            g_sheet_alert = kSheetNoTerms;
            DoSheetAlert(int16_t(gactiveWnd), "Terms Not Established for this Contact",
                         "Payment transaction was not completed. This contact must have valid "
                         "Terms to be able to have a store charge.",
                         2, false, false);
            SaySomething("terms have not been established ");
            g_postorder = 0;
            return kPaymentNoTerms;
        }
    }

    // A pre-authorisation still gets a record, but leaves the paid and tendered entries, the
    // running totals and the day totals alone.
    const bool takes_money = mode != kPaymentModePreAuthorisation;
    g_update_order = 1;
    double amount = round_money(text_value(amount_text));
    if (type == kPaymentStoreCharge) {
        // The account takes what remains to pay, and never more, as a card does.
        g_balance = unpaid_balance();
        // A store charge does not raise the paid entry, so the balance recorded with it is still
        // the full unpaid amount.
        amount = store_charge_amount(amount);
    } else if (takes_money)
        g_balance = round_money(g_balance - amount);
    g_change_amount = 0;
    double paid = text_value(invoice(kEntryPaid));
    double tendered = text_value(invoice(kEntryTendered));

    const int slot = payment_slot(type);
    const bool works_change = type == kPaymentCash || type == kPaymentCheque;
    double handed = amount;
    if (works_change) {
        // Total 30.00, paid 10.00, cash 50.00: remaining is 20.00, tendered grows by 50.00, change
        // is 30.00, the balance is 0 and the amount recorded is 20.00. Tendered must be raised
        // before the amount is cut.
        double remaining = round_money(g_total_order - paid);
        if (takes_money) tendered = round_money(tendered + amount);
        if (money_compare(amount, remaining) > 0) {
            g_change_amount = round_money(amount - remaining);
            g_balance = 0;
            amount = remaining;
        }
    } else if (type == kPaymentPaidOut && amount > 0) {
        // A paid out entered as 15.00 is recorded as -15.00; an amount already negative keeps its
        // sign.
        amount = -amount;
    }

    std::string name = payment_type_name(type);
    // The name is kept only for a type inside the array; an unexpected type is still recorded,
    // under slot 40.
    if (type >= 0 && size_t(type) < g_payment_type_A.size()) g_payment_type_A[size_t(type)] = name;

    // Working copies, since cash replaces these texts and the globals are wiped at the end.
    std::string card_text = g_creditcardnumber;
    std::string response = g_authpayresponse;
    std::string approval = g_approvalcode;
    if (works_change) {
        if (takes_money)
            CFIndexSet(g_invoice_array, kEntryTendered, format_number(g_dollar, tendered));
        paid = round_money(paid + amount);
        if (!money_is_zero(g_change_amount)) {
            // Shows what was handed over, not the reduced amount: "50.00  change : 30.00" in the
            // example above. A cheque keeps its own text in front.
            card_text = (type == kPaymentCash ? std::string() : card_text) + cash_text(handed) +
                        "  change : " + cash_text(g_change_amount);
            response = approval = g_dash;
            g_authpaytransaction_response = g_dash;
        } else if (type == kPaymentCash) {
            card_text = "Cash";
            response = approval = g_dash;
            g_authpaytransaction_response = g_dash;
        }
    } else if (type != kPaymentStoreCharge) {
        // The local figure also grows in a pre-authorisation, but it is written to the invoice
        // list only when money is taken.
        paid = round_money(paid + amount);
        if (takes_money) CFIndexSet(g_invoice_array, kEntryTendered, format_number(g_dollar, paid));
    }

    set_field_cell(kFieldChange, kPaymentsTable, format_number(g_dollar, g_change_amount));
    set_field_cell(kFieldLastAmount, kPaymentsTable, format_number(g_dollar, amount));
    if (takes_money) {
        // Uses the amount after change and sign are settled, so the type's slot and slot 99 grow
        // by the same figure.
        g_payment_amount_A[size_t(slot)] += amount;
        g_payment_amount_A[kAllPaymentsSlot] += amount;
    }

    // No card number is ever stored: any card-length run of digits keeps only its last four.
    card_text = mask_card_digits(card_text);
    // Cut only after masking: a cut card number could be too short to be recognised as one.
    if (card_text.size() > kCardTextChars) card_text.resize(kCardTextChars);
    // Added after the cut, so it is kept whole. The joined text is masked again below because
    // digits that now touch could form a new card-length run.
    card_text += gMercuryGCBalance;
    if (is_card_slot(slot)) card_text = mask_card_number(card_text);
    card_text = mask_card_digits(card_text);
    g_lastpayment_type = name;

    // The order's second date is used when there is one, otherwise today; the time is the current
    // time in both cases.
    std::string date = field_cell(kFieldSecondDate, kOrderTable);
    if (date.empty()) date = localdate(0);
    date += " -" + time_of_day();

    double authorised = 0;
    if (mode == kPaymentModePreAuthorisation) {
        // 50.00 is recorded as 60.00 in both the amount and the authorised field, while the
        // last-amount cell set above keeps 50.00.
        amount = round_money(amount * kAuthorisedShare);
        authorised = amount;
    }

    std::string record;
    // Readers go by position: print_payment_list takes fields 1, 2, 6, 7 and 8. The empty ninth
    // field must stay, or the mode and what follows would move up.
    for (const std::string& field :
         {name, number_text(amount), number_text(g_balance), date,
          Strip(field_cell(kFieldClerk, kOrderTable)), card_text, response, approval, std::string(),
          number_text(mode), number_text(authorised), g_dash, g_dash}) {
        record += field;
        record += '\t';
    }
    CFIndexSet(g_invoice_array, entry, record);
    gLastPaymentArray = entry;

    CFIndexSet(g_invoice_array, kEntryPaidMark, "-+-\r");
    CFIndexSet(g_invoice_array, kEntryBalance, number_text(g_balance));
    if (takes_money) CFIndexSet(g_invoice_array, kEntryPaid, number_text(paid));
    CFIndexSet(g_invoice_array, kEntryPaymentDate, localdate(g_dateformat));
    CFIndexSet(g_invoice_array, kEntryReturn, "\r");
    CFIndexSet(g_invoice_array, kEntryChange, format_number(g_dollar, g_change_amount));
    CFIndexSet(g_invoice_array, kEntryNumericDate, localdate(0) + "\r");

    // Comes after the record is stored, and before the day totals so that their early return
    // cannot skip it.
    wipe_card_text(card_text);
    forget_payment_card_texts();
    // When g_defer_day_totals is 1 the amount is only collected for the caller. If writing fails,
    // the payment is already recorded, so calling again would record it twice.
    if (takes_money && !money_is_zero(amount)) {
        if (g_defer_day_totals == 1)
            g_deferred_day_total += amount; // the caller adds it, once
        else if (write_totals(amount) != 0)
            return kPaymentTotalsNotWritten;
    }
    return kPaymentRecorded;
}

// Runs the card first and records the payment only after an approval. The result is 0 in each
// case, so a caller must look at the invoice entries to learn the outcome.
int authorize_cc(double amount, const std::string& track) {
    g_ccardsaletype = 4;
    g_last_payment_amount = amount;
    g_lastpaymenttype = kPaymentVisa;
    std::string reference = invoice(kEntryCardReference);
    // A text under 21 characters does not count as a track; the order's stored reference is then
    // used if there is one.
    const bool fresh_track = track.size() >= 21;
    if (!fresh_track && reference.empty()) {
        EZCautionAlert("No card data present", "Scan the card again.");
        return 0;
    }
    if (fresh_track) {
        g_cctrackdata = track;
        // The parser wipes the text it is given, so it gets a copy of the caller's constant track.
        std::string swipe = track;
        parse_creditcard_swipe(swipe); // wipes the swipe; the type follows the number's prefix
        wipe_card_text(g_cctrackdata);
    } else {
        // A card on file is charged by the gateway's reference alone.
        g_lastpaymenttype = kPaymentOtherCard;
        wipe_card_text(g_cctrackdata);
    }
    process_creditcard();
    // An empty answer is treated as a refusal, and this text gives the alert something to show.
    if (g_authpaytransaction_response.empty()) g_authpaytransaction_response = "Not completed";
    gactiveWnd = kSellingWindow;
    if (g_authpaytransaction_response != "APPROVED") {
        EZCautionAlert(g_authpaytransaction_response,
                       "The Authorization of this card was NOT approved.");
        forget_payment_card_texts();
        clear_card_info();
        return 0;
    }
    CFIndexSet(g_invoice_array, kEntryCardMark, "AUTH");
    // Must be stored before add_payment, which clears g_approvalcode on its way out.
    CFIndexSet(g_invoice_array, kEntryApproval, g_approvalcode);
    if (add_payment(number_text(amount), g_lastpaymenttype, kPaymentModePreAuthorisation) ==
        kPaymentRecorded) {
        int tip = g_pref_A[kPrefReceiptPrinter];
        // Settings 1 and 4 are the two styles that print_signature can draw.
        if (tip == 1 || tip == 3 || tip == 4) {
            g_invoice_print_form = kTipReceiptForm;
            // Set directly because the payment list may not have been drawn yet; drawing it works
            // the flag out again from the entries.
            g_creditcardpayment = 1;
            if (g_pref_A[kPrefReceiptWhenPosting] == 1) {
                g_print_invoice = 1;
                g_autoprint_post = 1;
            }
        }
        CFIndexSet(g_invoice_array, kEntryPrintMark, "Printed");
    }
    clear_card_info();
    gWR = 1;
    return 0;
}
