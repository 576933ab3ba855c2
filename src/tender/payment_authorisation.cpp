// The payment step after the payment details window (see payment_authorisation.h).
#include "tender/payment_authorisation.h"

#include "common/alerts.h"
#include "common/card_tracks.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "orders/payment_window.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"
#include "tender/card_client.h"
#include "tender/card_on_file.h"
#include "tender/card_processing.h"
#include "tender/card_swipes.h"
#include "tender/internet_check.h"
#include "tender/payment_capture.h"
#include "tender/payment_details_window.h"
#include "tender/posting.h"
#include "tender/tender_entry.h"

namespace {

constexpr int kPaymentsTable = 4;
constexpr int16_t kSheetOvertender = 52;
constexpr int16_t kSheetDeclined = 1;

} // namespace

bool payment_goes_online(int type) {
    return ((type >= 2 && type <= 7) || type == 20) && g_pref_A[kPrefCardProcessor] != 0;
}

// The outcome is left in g_auth_failed, since the return value is 0 on every path. Starting from 1
// turns the early returns below (no connection, overtender) into refusals for
// handle_credit_window.
int process_payment_cc() {
    g_auth_failed = 1;
    const bool online = payment_goes_online(g_lastpaymenttype);
    if (online) {
        CheckInternet(1);
        if (gOnline == 0) return 0;
    }
    // With 15.00 due, a payment of 20.00 is refused here while g_overtender is 0, and one of 15.00
    // goes on. The test also covers tenders that never go online.
    if (money_compare(g_last_payment_amount, g_balance) > 0 && g_overtender == 0) {
        gWR = 1;
        g_sheet_alert = kSheetOvertender;
        const std::string title = "Overtender is not permitted for this payment type";
        const std::string text = "Enter the current balance due as the payment amount.";
        if (DoSheetAlert(int16_t(platform::front_window()), title, text, 2, false, false) != 0) {
            setparamtext();
            EZCautionAlert(title, text);
        }
        SaySomething("Over payment not Allowed");
        return 0;
    }
    // A zero amount skips this block, so g_auth_failed keeps the 1 from the start and the caller
    // takes its refusal path.
    if (!money_is_zero(g_last_payment_amount)) {
        g_auth_failed = 0;
        if (online && gSM == 0) {
            // The card route decides; until it answers the payment stands refused.
            g_auth_failed = 1;
            process_creditcard();
        }
    }
    // Both flags are cleared after the card route has run; the early returns above leave them as
    // they were.
    g_request_pin = 0;
    g_cardauthorize = 0;
    return 0;
}

int handle_credit_window() {
    process_payment_cc();
    gAT = kSalesOrderTab;
    if (g_auth_failed == 1) {
        // The text is put together before the response is emptied below, because the status slot,
        // the payments table and the alert all need it.
        const std::string text = "Declined " + g_authpaytransaction_response;
        g_array_A[kStatusTextSlot] = text;
        set_field_cell(21, kPaymentsTable, text);
        g_sheet_alert = kSheetDeclined;
        g_ccAmount.clear();
        g_last_payment_amount = 0;
        wipe_payment_details();
        forget_giftcard_redemption();
        g_approvalcode.clear();
        g_authpayresponse.clear();
        g_authpaytransaction_response.clear();
        g_creditcard_scanned = 0;
        g_editfieldstring.clear();
        // The alert is raised only when another window is in front; the payments window is printed
        // again instead.
        if (platform::front_window() == kPaymentsWindow) {
            print_payment_window(int16_t(kPaymentsWindow));
        } else {
            setparamtext();
            EZCautionAlert("Approval Failed", text);
            gWR = 1;
        }
        return 0;
    }
    // The payment record keeps a card number masked (a gift card's is masked at its capture).
    if (g_lastpaymenttype != 11) g_creditcardnumber = mask_card_digits(g_creditcardnumber);
    if (!(money_is_zero(g_last_payment_amount) && g_postorder == 0))
        post_sale(g_last_payment_amount);
    // Wiping has to follow post_sale, which still needs the prepared gift card redemption to check
    // and debit the card.
    wipe_payment_details();
    forget_giftcard_redemption();
    return 0;
}
