// Capture and checks of window 53's entry face (see payment_capture.h).
#include "tender/payment_capture.h"

#include "common/alerts.h"
#include "common/card_tracks.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/swipe_capture.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"
#include "tender/card_processing.h"
#include "tender/card_swipes.h"
#include "tender/posting_effects.h"
#include "tender/tender_entry.h"

#include <cctype>

namespace {

constexpr int kWindow = kPaymentDetailsWindow;
// These control numbers match the ones payment_details_window.cpp creates the window with, so
// renumbering a control means changing both files.
constexpr int kOk = 1;
constexpr int kAmountField = 4;
constexpr int kNumberField = 5;
constexpr int kExpiryField = 6;
constexpr int kStreetField = 7;
constexpr int kCodeField = 8;
constexpr int kZipField = 9;
constexpr int kAuthorisationField = 10;
constexpr int kResultText = 18;
constexpr int kLookup = 19;
constexpr int16_t kBesideWindow = 3;
constexpr int kCardList = kRecordList;
constexpr size_t kLongestGiftCard = 28;
constexpr size_t kLineLimit = 249;
constexpr int kLineSlots = 20;

// Gift card record entries.
constexpr int kBalance = 4;
constexpr int kBalanceCopy = 5;
constexpr int kCardContact = 6;
constexpr int kRedeemed = 27;
constexpr int kRedemptions = 28;
// The month number is added to this base: a redemption in month 3 is summed in entry 103.
constexpr int kMonthRedeemed = 100;

std::string field(int control) {
    return platform::control_text(kWindow, control);
}

std::string money(double amount) {
    return ltrim(format_number(g_dollar, amount));
}

void result(const std::string& text) {
    platform::set_control_text(kWindow, kResultText, text);
}

// The expiry as typed, without blanks, separators and sentinels.
std::string expiry_of(const std::string& typed) {
    // The range '-' to 'z' drops blanks, and the separators that lie inside it are excluded one by
    // one, so "12/27" becomes "1227". A dash is kept: "12-27" stays five characters long and fails
    // the four-character check of card_check_failure.
    std::string kept;
    for (char c : typed)
        if (c >= '-' && c <= 'z' && c != '/' && c != ':' && c != ';' && c != '?') kept += c;
    return kept;
}

// The card checks of types 2-7 (with card processing on); the failure's message or "".
std::string card_check_failure() {
    if (g_pref_A[kPrefCardProcessor] == 0) return {};
    const std::string& number = g_creditcardnumber;
    // Besides refusing short numbers, this test guarantees that number[0] exists for the switch
    // below.
    if (number.size() < 10) return "Bad Card Information";
    if (g_ccExpiration.size() != 4) return "Bad Expiration";
    const size_t n = number.size();
    // The first digit chooses the permitted length: a number starting with 3 passes with 15
    // characters and fails with 14 or 16. Blanks in the field count towards the length.
    switch (number[0]) {
    case '3':
        return n == 15 ? "" : "Invalid Amex ";
    case '4':
        return n >= 13 && n <= 16 ? "" : "Invalid Visa ";
    case '5':
        return n >= 16 ? "" : "Invalid MasterCard ";
    case '6':
        return n >= 13 ? "" : "Invalid Card Number";
    default:
        return "Invalid Card Number ";
    }
}

// Returns 0 only when the balance covers the amount and Lookup is off; the other outcomes return
// 1, which keeps the window open. The card record is read here and not written.
int redeem_gift_card() {
    const std::string stripped = stripmagcard(field(kNumberField), kNumberField, kWindow);
    const std::string number = parsegiftcard(stripped, kNumberField, int16_t(kWindow));
    // The format is checked before the number is used to look up a record in the gift card folder.
    if (!gift_card_number_valid(number)) {
        g_alert_param_A = {"", "Try another", "", ""};
        EZStopAlert("Invalid Gift Card Format",
                    "Please check the Gift Card type you are swiping.  It appears to be another "
                    "type of card and is not handled by Lorvik");
        setparamtext();
        return 1;
    }
    if (read_shared_record(kGiftCardFolder, number, kCardList) != 0) {
        const std::string text = "Card : " + mask_card_number(number) + " not found";
        showmessage(text);
        result(text);
        CFIndexClear(kCardList);
        return 1;
    }
    const double amount = text_value(field(kAmountField));
    const double balance = text_value(CFIndexGet(kCardList, kBalance));
    // The balance has been copied out by now, so the list can be emptied once for all the returns
    // below.
    CFIndexClear(kCardList);
    g_last_payment_amount = amount;
    // This refusal applies to a lookup too, as long as the amount is above zero.
    if (money_is_zero(balance) && money_compare(amount, 0) > 0) {
        result(" Zero Balance");
        setparamtext();
        EZCautionAlert("There is a zero balance on this card.",
                       " It cannot be used for a payment.");
        return 1;
    }
    const bool lookup = platform::control_value(kWindow, kLookup) != 0;
    // With 50.00 on the card and 20.00 to pay, the redemption is prepared for 20.00 and the
    // payment text shows a balance of 30.00. The text carries the masked number, while the full
    // one goes to g_giftcard_redeem_number for posting.
    if (money_covers(balance, amount) && !lookup) {
        g_giftcard_redeem_number = number;
        g_giftcard_redeem_amount = amount;
        g_creditcardnumber = mask_card_number(number) + " Balance :" + money(balance - amount);
        return 0;
    }
    if (lookup) {
        result(g_currency + money(balance) + " is remaining on this card");
    } else {
        // The amount drops to what the card holds: if 50.00 is asked of a card with 30.00, the
        // field becomes 30.00 and the next OK can pass.
        platform::set_control_text(kWindow, kAmountField, format_number(g_dollar, balance));
        result(money(balance) + " is available to use.");
    }
    // An empty card gets this far only with an amount of zero or less, as a positive one has
    // returned above.
    if (money_is_zero(balance)) platform::set_control_enabled(kWindow, kOk, false);
    return 1;
}

} // namespace

bool gift_card_number_valid(const std::string& number) {
    if (number.empty() || number.size() > kLongestGiftCard) return false;
    // The cast is needed because std::isalnum is undefined for negative char values, which
    // non-ASCII characters can have.
    for (char c : number)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

void forget_giftcard_redemption() {
    wipe_card_text(g_giftcard_redeem_number);
    g_giftcard_redeem_amount = 0;
}

int get_payment_button() {
    g_update_order = 1;
    if (g_paymentrequest != 0) return 0;
    // An earlier redemption is dropped before any check, so a failed check or a change of payment
    // type cannot leave it behind for posting.
    forget_giftcard_redemption();
    g_ccAmount = field(kAmountField);
    g_last_payment_amount = text_value(g_ccAmount);
    g_creditcardnumber = field(kNumberField);
    g_ccExpiration = expiry_of(field(kExpiryField));
    g_ccStreet = field(kStreetField);
    g_ccSecurityCode = field(kCodeField);
    g_ccZip = field(kZipField);
    g_authpayresponse = field(kAuthorisationField);

    const int16_t type = g_lastpaymenttype;
    if (type == 8) {
        // EFTPOS needs at least four characters in the number field: "123" fails and "1234"
        // passes.
        if (g_creditcardnumber.size() > 3) return 0;
        message("Invalid EFTPOS Entry", int16_t(kWindow), kBesideWindow);
        return 1;
    }
    if (type >= 2 && type <= 7) {
        const std::string failure = card_check_failure();
        if (!failure.empty()) {
            showmessage(failure);
            return 1;
        }
        // Only the masked number is kept with the order: no expiry, never the code.
        CFIndexSet(g_invoice_array, 306, mask_card_number(g_creditcardnumber) + " :  : ");
        return 0;
    }
    // The card is looked up only when the gift card preference is 2; with other values, and for
    // the types not handled above, the details pass without a further check.
    if (type == 11 && g_pref_A[kPrefGiftCardProgram] == 2) return redeem_gift_card();
    return 0;
}

SharedEffect giftcard_redemption_effect(const std::string& number, double amount) {
    const std::string contact = field_cell(1, kOrderTable);
    // For 20.00 taken from a balance of 50.00, entry 4 falls to 30.00, entry 27 rises by 20.00 and
    // the count by 1. The copy is listed after the subtraction so that, with the steps applied in
    // order, entry 5 receives the new balance.
    std::vector<EntryAdd> steps{
        {kBalance, -amount, g_dollar},          {kBalanceCopy, double(kBalance), {}, kOpCopy, {}},
        {kCardContact, 0, {}, kOpSet, contact}, {kRedeemed, amount, g_dollar},
        {kRedemptions, 1, "#######"},
    };
    if (int month = history_month(field_cell(25, kOrderTable)); month != 0)
        steps.push_back({kMonthRedeemed + month, amount, g_dollar});
    // Slots are numbered from 1, hence the extra element. Those left unset still add their tab,
    // which keeps the later columns in place.
    std::array<std::string, kLineSlots + 1> slots;
    slots[1] = number;
    slots[2] = "Redeem GC ";
    // The line shows the change from the card's side, so a payment of 20.00 is written as -20.00;
    // a negative payment comes out positive and is labelled a credit below.
    slots[3] = slots[4] = format_number(g_dollar, -amount);
    slots[6] = contact;
    slots[9] = "-1";
    slots[10] = g_current_clerk.substr(0, 12);
    slots[11] = g_active_drawer.substr(0, 10);
    slots[12] = "10-Sell";
    slots[13] = amount < 0 ? "Credit Account" : "Debit Account";
    slots[14] = localdate(0);
    slots[15] = field_cell(30, kOrderTable);
    slots[19] = order_file_name(g_ordernumber, gSM);
    // A slot that would take the line past 249 bytes is left out together with its tab, and later
    // ones are still tried. At 240 bytes a slot of 8 fits exactly, and one of 9 does not.
    std::string line;
    for (int k = 1; k <= kLineSlots; ++k)
        if (line.size() + slots[size_t(k)].size() + 1 <= kLineLimit)
            line += slots[size_t(k)] + "\t";
    line += "\t";
    steps.push_back({0, 0, {}, kOpAppendLine, line});
    return SharedEffect(kGiftCardFolder, number, std::move(steps), kBalance);
}
