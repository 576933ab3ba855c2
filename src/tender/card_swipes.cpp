// Sentinels out of swiped texts (see card_swipes.h).
#include "tender/card_swipes.h"

#include "common/card_tracks.h"
#include "common/numbers.h"
#include "common/swipe_capture.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "tender/tender_entry.h"

namespace {

bool is_sentinel(char c) {
    return c == '%' || c == ';' || c == '?' || c == '^';
}

} // namespace

std::string stripmagcard(const std::string& text, int control, int window) {
    std::string kept;
    bool dropped = false;
    for (char c : text) {
        if (is_sentinel(c))
            dropped = true;
        else
            kept.push_back(c);
    }
    // Trimming follows the removal so that blanks in front of a closing sentinel go too: "123 ?"
    // becomes "123".
    kept = rtrim(kept);
    // Trimming alone does not rewrite the control; only a dropped sentinel does.
    if (dropped && window != 0) platform::set_control_text(window, control, kept);
    return kept;
}

std::string stripmaggiftcard(const std::string& text, int control, int window) {
    // Leading blanks go before the sentinels do, so blanks that follow an opening "%" stay: "% 12"
    // becomes " 12".
    return stripmagcard(ltrim(text), control, window);
}

int cardscan_started() {
    g_cctrackdata.clear();
    g_cctrackdata2.clear();
    g_creditcard_scanned = 1;
    g_creditcard_track = 2;
    gLastCardScan = platform::tick_count();
    return 0;
}

int clearpaymentflags() {
    g_cardauthorize = 0;
    g_ccAmount.clear();
    g_last_payment_amount = 0;
    g_editfieldstring.clear();
    for (std::string* text : {&g_creditcardnumber, &g_ccExpiration, &g_ccStreet, &g_ccSecurityCode,
                              &g_ccZip, &g_cctrackdata, &g_cctrackdata2})
        wipe_card_text(*text);
    g_approvalcode.clear();
    g_authpaytransaction_response.clear();
    g_invalid_trackdata = 0;
    g_creditcard_scanned = 0;
    g_valid_creditcard_scanned = 0;
    // Starts as failed, so an order whose payment has not been authorized does not read as
    // approved; client_gift_request sets it to 0 before its own request.
    g_auth_failed = 1;
    g_paymentrequest = 0;
    return 0;
}
