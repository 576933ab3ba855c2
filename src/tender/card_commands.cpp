// The card commands (see card_commands.h).
#include "tender/card_commands.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/backdrop_and_palettes.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "orders/payment_window.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_processing.h"
#include "tender/card_reader.h"
#include "tender/tender_entry.h"

namespace {

constexpr int kUsbReaderRoute = 4; // preference 142: the gateway with the USB reader
// Must stay equal to the case in card_command that calls gift_offer. Despite the name it carries
// an issue as well as a reload: the item queued with it is the sale type.
constexpr int16_t kGiftReloadCommand = 31005;
// gift_reply compares the whole status text with this, so a change of one character here ends the
// offer to issue the card.
constexpr const char* kNotIssued = "Declined - Account Not Issued";
constexpr const char* kInvalidAmount = "Invalid Amount for this Request";
constexpr int kIssueCode = 7;

// The recorded state and the real window must both say open, since callers go on to read and write
// the window's controls.
bool add_item_open() {
    return window_state(kAddToOrderWindow) == kWindowOpen &&
           platform::window_exists(kAddToOrderWindow);
}

// With `reenable` the price field is enabled and given the focus, so that the clerk can type
// another amount at once; without it only the alert and the message appear.
void refuse_amount(bool reenable) {
    doAlert(0);
    platform::set_control_text(kAddToOrderWindow, kFirstMessage, kInvalidAmount);
    if (reenable) {
        platform::set_control_enabled(kAddToOrderWindow, kPriceField, true);
        platform::set_keyboard_focus(kAddToOrderWindow, kPriceField);
    }
}

void gift_request() {
    if (!add_item_open()) return;
    platform::select_window(kAddToOrderWindow);
    gactiveWnd = kAddToOrderWindow;
    g_itemunitprice = platform::control_text(kAddToOrderWindow, kPriceField);
    if (g_pref_A[kPrefCardProcessorKind] != kUsbReaderRoute) return;
    // Upper case first, so "reload" and "Reload" both match below. Anything other than BALANCE or
    // RELOAD is sent as an issue.
    gcTransType = upper_text(gcTransType);
    // A balance inquiry goes out before the amount check, so an empty or zero price does not stop
    // it.
    if (gcTransType == "BALANCE") {
        MercuryApprove(g_itemunitprice, kSaleGiftBalance);
        return;
    }
    if (text_value(g_itemunitprice) <= 0) {
        refuse_amount(true);
        return;
    }
    MercuryApprove(g_itemunitprice, gcTransType == "RELOAD" ? kSaleGiftReload : kSaleGiftIssue);
}

void gift_reply() {
    // Only a reply awaited by the add-item window is handled. The mark is cleared below before any
    // question is asked, so a second 31004 for the same reply does nothing.
    if (g_approvalset != kAddToOrderWindow) return;
    gMacCredit = g_array_A[kStatusTextSlot];
    if (add_item_open()) {
        platform::select_window(kAddToOrderWindow);
        platform::set_control_text(kAddToOrderWindow, kFirstMessage, gMacCredit);
    }
    g_approvalset = 0;
    // An approval or a balance is only shown. A card the gateway does not know is offered its
    // issue; a declined issue (for another reason: the card exists) is offered a reload.
    int16_t offer = 0;
    if (gMacCredit == kNotIssued) {
        // A zero answer from ConfirmAction leads to the offer; any other leaves `offer` at 0 and
        // nothing is queued.
        if (!ConfirmAction("Card has NOT been Issued", "Do you want to issue this card now?",
                           "Not Now", "Yes"))
            offer = kSaleGiftIssue;
    } else if (g_auth_failed == 1 && g_gateway_sent_code == kIssueCode) {
        if (!ConfirmAction("Card Already Issued",
                           "Do you want to reload this card with this amount?", "Not Now", "Yes"))
            offer = kSaleGiftReload;
    }
    // The follow-up goes through the command queue and not straight to the gateway: an accepted
    // issue queues 31005 with kSaleGiftIssue, which card_command hands to gift_offer.
    if (offer != 0) queue_command(kGiftReloadCommand, offer);
}

void gift_offer(int16_t sale_type) {
    if (!add_item_open()) return;
    platform::select_window(kAddToOrderWindow);
    gactiveWnd = kAddToOrderWindow;
    // The price is read again from the field, so the amount sent is the one showing now, not the
    // one of the first request.
    g_itemunitprice = platform::control_text(kAddToOrderWindow, kPriceField);
    if (g_pref_A[kPrefCardProcessorKind] == kUsbReaderRoute && text_value(g_itemunitprice) > 0) {
        gProcessRequest = 1;
        MercuryApprove(g_itemunitprice,
                       sale_type == kSaleGiftIssue ? kSaleGiftIssue : kSaleGiftReload);
        return;
    }
    refuse_amount(false);
}

void debit_payment() {
    // Only the value 1 permits debit; any other setting shows the refusal in the payments window
    // and sends nothing to the gateway.
    if (g_pref_A[kPrefDebitPin] == 1) {
        up::handle_edit(g_editfield);
        MercuryApprove(g_editfieldstring, kSaleDebit);
        return;
    }
    set_payment_status_text("Debit PIN Transactions not Permitted");
    message(g_array_A[kStatusTextSlot], kPaymentsWindow, 4);
    print_payment_window(kPaymentsWindow);
}

} // namespace

void card_command(int16_t number, int16_t item) {
    switch (number) {
    case 31000: // open the card gateway window
        backdrop();
        MakeCreditWindow(0);
        return;
    case 31001: // a card payment
        // The edit field is handled before g_editfieldstring is passed on as the amount; the debit
        // and keyed-card paths keep the same order.
        up::handle_edit(g_editfield);
        MercuryApprove(g_editfieldstring, kSaleCard);
        return;
    case 31002: // after a bad swipe
        up::handle_edit(g_editfield);
        // Set before the finish-order command is queued, so it is already 1 when that command
        // runs.
        gWR = 1;
        queue_command(kCommandMenu, kCommandFinishOrder);
        return;
    case 31003:
        gift_request();
        return;
    case 31004:
        gift_reply();
        return;
    case 31005:
        gift_offer(item);
        return;
    case 31007:
        debit_payment();
        return;
    case 31101: // the reader has a card: ask for its data
        sendUSBreport(0, kReaderAskData, 0);
        return;
    case 31102:
        TemporaryAlert(0, " Mag Reader Device Disconnected", "");
        return;
    case 31103:
        TemporaryAlert(0, " Mag Reader Device Connected", "");
        return;
    case 31117: // a card keyed on the PIN pad
        up::handle_edit(g_editfield);
        MercuryApprove(g_editfieldstring, kSaleKeyedCard);
        return;
    default:
        return;
    }
}
