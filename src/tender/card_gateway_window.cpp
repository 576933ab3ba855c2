// The card gateway window, MercuryApprove, ProcessReply, the application-level handler of the
// card events and the window's commands (see card_gateway_window.h).
#include "tender/card_gateway_window.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "layout/backdrop_and_palettes.h"
#include "orders/add_item_window.h"
#include "orders/payment_list.h"
#include "orders/payment_window.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/events.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "reports/card_transactions.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/card_gateway.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"
#include "tender/card_reader.h"
#include "tender/internet_check.h"
#include "tender/posting.h"
#include "tender/tender_entry.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::ControlKind;

constexpr int kW = kCardGatewayWindow;
constexpr int kWidth = 878;
// The compact height ends above the block, request and reply controls, which start at 160. They
// are not hidden one by one: the window is just too short to show them until it grows to the
// expanded height, where the last ends at 316.
constexpr int kCompactHeight = 154;
constexpr int kExpandedHeight = 320;
constexpr int kPaymentsTable = 4;
constexpr int kEntryCardReference = 362; // invoice-list entry of the order's card reference
constexpr int16_t kGatewayLevel = 11;
constexpr uint32_t kProcessCommandKind = 1; // 'cmds': a process command

// The window's own buttons beside the design's numbers.
constexpr int kClearButton = 1401;
constexpr int kLogButton = 1402;
constexpr int kSettingsButton = 1403;
constexpr int kHideButton = 1404;
constexpr int kDebitButton = 24; // of the payment details window that asks for a card
// Labels take this number plus their index, so the indexes 0 to 8 used in build_window occupy 1410
// to 1418. A new control needs a number outside that range.
constexpr int kFirstLabel = 1410;

// Four-character codes.
constexpr uint32_t fourcc(const char (&s)[5]) {
    // The first letter lands in the highest byte and the last in the lowest, so codes that differ
    // only in their last letter are consecutive numbers: "mcaa" + 4 is "mcae". gateway_button and
    // the last case of gateway_command count on this.
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 |
           uint32_t(uint8_t(s[2])) << 8 | uint32_t(uint8_t(s[3]));
}

// Not zero while a delivery of card events is waiting on its timer; deliver_later uses it to keep
// to one timer at a time.
int g_event_timer = 0;
long g_app_handler = 0;

platform::Rect box(int left, int top, int width, int height) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(top + height),
                               int16_t(left + width));
}

bool exists() {
    return platform::window_exists(kW);
}

// Does nothing when the window is not built, so callers may change controls without checking
// first.
void enable(int control, bool on) {
    if (exists()) platform::set_control_enabled(kW, control, on);
}

void show_card_type() {
    // The index is the card type itself, 1 to 3; any other value shows an empty text instead of
    // reading outside the array.
    static const char* const names[] = {"", "Credit", "Debit", "Gift Card"};
    gateway_window_text(kGatewayCardTypeValue, g_gateway_card_type >= 1 && g_gateway_card_type <= 3
                                                   ? names[g_gateway_card_type]
                                                   : "");
}

void show_tran_code() {
    gateway_window_text(kGatewayTranCodeValue, tran_code_text(g_gateway_tran_code));
}

void set_card_type(int16_t type) {
    g_gateway_card_type = type;
    show_card_type();
}

// A person may choose the tran code only while no payment or gift-card flow waits on the
// window, and with security on only once authorised at level 11 when it differs from the one
// MercuryApprove chose.
bool radios_locked() {
    // These two values mark a flow begun by MercuryApprove that still expects its answer. Setting
    // g_approvalset to 0 ends the flow, but the radios themselves change only when lock_radios
    // next runs.
    return g_approvalset == kPaymentsWindow || g_approvalset == kAddToOrderWindow;
}

void lock_radios() {
    const bool locked = radios_locked();
    for (int code = 1; code <= 14; ++code) {
        const int id = kGatewayFirstRadio - 1 + code;
        bool on = !locked;
        // Codes 5 and 8, PreAuth and Capture, also need the pre-authorisation preference, even
        // when nothing is locked.
        if (on && (code == 5 || code == 8)) on = g_pref_A[kPrefPreAuthorisations] == 1;
        enable(id, on);
    }
}

void label(int n, int left, int top, int width, const std::string& text) {
    platform::create_control(kW, kFirstLabel + n, ControlKind::StaticText,
                             box(left, top, width, 20), text);
}

void field(int control, int left, int top, int width) {
    platform::create_control(kW, control, ControlKind::EditText, box(left, top, width, 22));
}

void button(int control, int left, int top, int width, const std::string& title) {
    platform::create_control(kW, control, ControlKind::PushButton, box(left, top, width, 26),
                             title);
}

void build_window(bool hidden) {
    const platform::Rect s = platform::screen_available_bounds();
    platform::Rect bounds;
    // Only the position of the saved bounds is used. Missing bounds, or bounds narrower than 100,
    // give a centred window 60 below the top of the screen, and the compact size is forced in both
    // cases.
    if (CFPrefsGetRect("Bounds", bounds, {}) == 0 || bounds.width() < 100) {
        const int left = s.left + std::max(0, (s.width() - kWidth) / 2);
        bounds = box(left, s.top + 60, kWidth, kCompactHeight);
    }
    bounds.bottom = int16_t(bounds.top + kCompactHeight);
    bounds.right = int16_t(bounds.left + kWidth);
    platform::create_window(kW, platform::WindowKind::Document, bounds, "Card Processing");
    WindowSetID(kW, kCardGatewayWindowID);

    // Row 1: the amounts and references.
    label(0, 8, 10, 56, "Amount");
    field(kGatewayAmountField, 64, 8, 90);
    label(1, 162, 10, 28, "Tip");
    field(kGatewayGratuityField, 190, 8, 70);
    label(2, 268, 10, 52, "Invoice");
    field(kGatewayInvoiceField, 320, 8, 96);
    label(3, 424, 10, 50, "Ref No");
    field(kGatewayRefField, 474, 8, 96);
    label(4, 578, 10, 36, "Auth");
    field(kGatewayAuthCodeField, 614, 8, 84);
    label(5, 704, 10, 34, "CVV");
    field(kGatewayCvvField, 738, 8, 44);
    label(6, 788, 10, 26, "Zip");
    field(kGatewayZipField, 814, 8, 58);

    // Row 2: card types and actions.
    button(kGatewayCreditButton, 8, 38, 78, "Credit");
    button(kGatewayDebitButton, 90, 38, 78, "Debit");
    button(kGatewayGiftButton, 172, 38, 90, "Gift Card");
    button(kGatewaySendButton, 266, 38, 90, "Process");
    button(kGatewayReaderButton, 360, 38, 80, "Key In");
    button(kClearButton, 444, 38, 70, "Clear");
    button(kLogButton, 518, 38, 84, "Card Log");
    button(kSettingsButton, 606, 38, 84, "Settings");
    button(kHideButton, 694, 38, 70, "Hide");
    platform::create_disclosure(kW, kGatewayDisclosure, box(772, 40, 100, 22), "Details");

    // Rows 3 and 4: the tran codes, seven to a row.
    static const char* const titles[] = {"Sale",        "Return",     "Void Sale",  "Adjust",
                                         "PreAuth",     "Voice Auth", "Gift Issue", "Capture",
                                         "No NSF Sale", "Balance",    "Void Issue", "Void Reload",
                                         "Reload",      "Void Return"};
    // A tran code is its title's place in the list, counted from 1, so the titles cannot be
    // reordered freely. Code 9, "No NSF Sale", has index 8: column 1 and row 1, which puts it at
    // left 132 and top 86.
    for (int code = 1; code <= 14; ++code)
        platform::create_radio_group(
            kW, kGatewayFirstRadio - 1 + code,
            box(8 + (code - 1) % 7 * 124, 66 + (code - 1) / 7 * 20, 124, 20), {titles[code - 1]});

    // Row 5: status, card type and tran code, counter, acquirer reference.
    platform::create_control(kW, kGatewayStatusField, ControlKind::StaticText,
                             box(8, 108, 420, 22));
    platform::ControlFont big;
    big.size = 15;
    big.style = 1; // bold
    big.just = platform::TextJust::Left;
    platform::set_control_font(kW, kGatewayStatusField, big);
    platform::create_control(kW, kGatewayCardTypeValue, ControlKind::StaticText,
                             box(432, 110, 70, 20));
    platform::create_control(kW, kGatewayTranCodeValue, ControlKind::StaticText,
                             box(504, 110, 170, 20));
    label(7, 676, 110, 24, "No.");
    platform::create_control(kW, kGatewayCounterField, ControlKind::StaticText,
                             box(700, 110, 40, 20));
    label(8, 742, 110, 34, "Acq");
    field(kGatewayAcqRefField, 776, 108, 96);

    // Row 6: the reader's line and the last save.
    platform::create_control(kW, kGatewayReaderField, ControlKind::StaticText,
                             box(8, 133, 430, 18));
    platform::create_control(kW, kGatewaySavedField, ControlKind::StaticText,
                             box(442, 133, 430, 18));
    platform::create_check_box(kW, kGatewayControl3, box(0, 0, 10, 10), "");
    platform::hide_control(kW, kGatewayControl3);
    // The check box is hidden and serves to hold the value: it is loaded here, and SavePrefs
    // writes it back under the same preference.
    platform::set_control_value(kW, kGatewayControl3, CFPrefsGetLong("Lorvik", 1));

    // The expanded part: the encrypted block, the request and the reply.
    platform::create_control(kW, kGatewayBlockField, ControlKind::StaticText, box(8, 160, 864, 20));
    platform::create_multiline_edit(kW, kGatewayRequestField, box(8, 184, 864, 64), "");
    platform::create_multiline_edit(kW, kGatewayReplyField, box(8, 252, 864, 64), "");

    enable(kGatewayGratuityField, g_pref_A[kPrefPreAuthorisations] == 1);
    enable(kGatewayDebitButton, g_pref_A[kPrefDebitPin] == 1);
    // Process starts off because there is nothing to send yet; gateway_replay_log_entry turns it
    // on once a logged transaction is ready.
    enable(kGatewaySendButton, false);
    enable(kGatewayReaderButton, g_devicetype != kReaderDynaMag);
    g_windowopen_A[kW] = hidden ? kWindowHidden : kWindowOpen;
}

void focus(int control) {
    if (exists()) platform::set_keyboard_focus(kW, control);
}

double amount_of(const std::string& text) {
    return text_value(text);
}

std::string amount_text(double amount) {
    return ltrim(format_number("######.##", amount));
}

std::string field_text(int control) {
    return ltrim(rtrim(gateway_window_field(control)));
}

// The leading space shows in the invoice field, but ProcessReply reads that field through
// field_text, which trims it.
std::string order_number_text() {
    return " " + std::to_string(g_ordernumber);
}

void deliver_later(double seconds = 0) {
    // A second request while the timer runs can be dropped without losing an event, because one
    // delivery empties the whole queue.
    if (g_event_timer != 0) return;
    g_event_timer = platform::start_timer(seconds, 0, [] {
        // Cleared before the delivery, which may itself need a new timer when a gateway call is in
        // progress; otherwise that request would be dropped and the events would stay queued.
        g_event_timer = 0;
        deliver_card_events();
    });
}

} // namespace

void set_gateway_card_type(int16_t type) {
    set_card_type(type);
}

int16_t gateway_card_type() {
    return g_gateway_card_type;
}

int16_t gateway_tran_code() {
    return g_gateway_tran_code;
}

// --- texts ------------------------------------------------------------------------------------

void gateway_window_text(int control, const std::string& text) {
    if (exists()) platform::set_control_text(kW, control, text);
}

// Without the window this reads as an empty string, the same as an empty field, so callers that
// must tell the two apart check exists() first.
std::string gateway_window_field(int control) {
    return exists() ? platform::control_text(kW, control) : std::string();
}

void set_payment_status_text(const std::string& text) {
    // The status is kept in the shared array and also written to the payments table;
    // clearallmercurydata empties only the array.
    g_array_A[kStatusTextSlot] = text;
    set_field_cell(21, kPaymentsTable, text);
}

void gateway_window_after_reply() {
    gateway_window_text(kGatewayCvvField, ""); // the card's code is not kept past its sale
    // Undoes the disabling done when a card type or tran code was chosen, so the next card can be
    // of another type. Debit returns only if its preference is on, and Process stays off until
    // another request is ready.
    enable(kGatewayDebitButton, g_pref_A[kPrefDebitPin] == 1);
    enable(kGatewayGiftButton, true);
    enable(kGatewayCreditButton, true);
    enable(kGatewaySendButton, false);
    enable(kGatewayReaderButton, g_devicetype != kReaderDynaMag);
}

// --- opening and clearing ---------------------------------------------------------------------

int MakeCreditWindow(int hidden) {
    // When offline no window is made, so callers must test for it afterwards, as MercuryApprove
    // does.
    if (gOnline == 0) {
        InternetDown(0);
        return 0;
    }
    // An existing window keeps its contents and flow. Asking for a hidden one leaves it as it is
    // and does not hide a window already showing.
    if (exists()) {
        if (!hidden) {
            platform::show_window(kW);
            platform::select_window(kW);
            g_windowopen_A[kW] = kWindowOpen;
        }
        return 0;
    }
    // Read before build_window, since the new window could become the front one and the Debit
    // button is looked for in the window that asked.
    const int current = platform::front_window(); // the window the card was asked from
    build_window(hidden != 0);
    set_allbuttons(1);
    set_card_type(1);
    gateway_window_text(kGatewayStatusField, "Ready");
    // Run after the window is built, because it writes the last login into one of the window's
    // controls.
    GetPrefValues(kW);
    if (!hidden) {
        platform::show_window(kW);
        platform::select_window(kW);
    }
    focus(kGatewayAmountField);
    // A debit card may still be chosen in the window that asked (its Debit button).
    if (g_pref_A[kPrefDebitPin] == 1 && current != kW &&
        platform::control_exists(current, kDebitButton))
        platform::set_control_enabled(current, kDebitButton, true);
    CheckUSB();
    return 0;
}

// Empties the transaction but not the invoice field. Mode 1 also goes back to a credit sale and
// ends the waiting flow; other modes keep the card type, tran code and g_approvalset, so a flow
// can go on with a new card.
void clear_mercurydata(int mode) {
    if (!exists()) return;
    greportcount = 0;
    if (mode == 1) {
        set_card_type(1);
        // This sets the code and its text but does not move the radio marks; set_allbuttons does
        // that, and "cclr" calls it afterwards.
        g_gateway_tran_code = 1;
        show_tran_code();
        g_approvalset = 0;
    }
    if (g_pref_A[kPrefPreAuthorisations] != 1) {
        // Counted from the first radio, offset 7 is code 8, Capture, and offset 4 is code 5,
        // PreAuth.
        enable(kGatewayFirstRadio + 7, false);
        enable(kGatewayFirstRadio + 4, false);
    }
    gProcessRequest = 0;
    gMPDataEmpty = 1;
    g_reader_manual = 0;
    gmercury.acq_ref.clear();
    gmercury.process_data.clear();
    for (int control :
         {kGatewayBlockField, kGatewayRefField, kGatewayStatusField, kGatewayAuthCodeField,
          kGatewayRequestField, kGatewayReaderField, kGatewayReplyField, kGatewayAmountField,
          kGatewayZipField, kGatewayCvvField, kGatewayGratuityField})
        gateway_window_text(control, "");
    focus(kGatewayAmountField);
}

int clearallmercurydata(int mode) {
    // These globals are reset even with no window, whereas the fields and the reader are reset
    // only when one exists.
    gRequestManualCC = 0;
    g_reader_manual = 0;
    g_array_A[kStatusTextSlot].clear();
    if (exists()) {
        clear_mercurydata(mode);
        sendUSBreport(0, kReaderReset, 0);
    }
    return 0;
}

// Selects tran code n everywhere at once: global, text and radios. The global and so
// gateway_tran_code() change even when the window is not built.
void set_allbuttons(int n) {
    g_gateway_tran_code = int16_t(n);
    show_tran_code();
    if (!exists()) return;
    if (g_pref_A[kPrefPreAuthorisations] == 1) {
        enable(kGatewayFirstRadio + 7, true);
        enable(kGatewayFirstRadio + 4, true);
        enable(kGatewayGratuityField, true);
    }
    // Each radio is a control of its own with a single title, so this loop clears the other
    // thirteen marks.
    for (int code = 1; code <= 14; ++code)
        platform::set_control_value(kW, kGatewayFirstRadio - 1 + code, code == n ? 1 : 0);
    enable(kGatewayDebitButton, g_pref_A[kPrefDebitPin] == 1);
    enable(kGatewayCreditButton, true);
    enable(kGatewayGiftButton, true);
    // Comes last so that its decision stands: while a flow waits, it turns off again the two
    // radios enabled above.
    lock_radios();
}

// --- a transaction ------------------------------------------------------------------------------

void MercuryApprove(const std::string& amount_text_in, int sale_type) {
    if (gOnline == 0) return;
    // The window in front decides who gets the answer. From the add-to-order window the gateway
    // stays hidden; from the payments window it shows only for a keyed card, with the cursor in
    // the CVV field. From anywhere else it opens visibly and g_approvalset is left alone.
    const int front = gactiveWnd;
    if (front == kAddToOrderWindow) {
        if (exists()) platform::hide_window(kW);
        // Set before MakeCreditWindow, so a window built there already has its radios locked.
        g_approvalset = kAddToOrderWindow;
        MakeCreditWindow(1);
    } else if (front == kPaymentsWindow) {
        MakeCreditWindow(sale_type == kSaleKeyedCard ? 0 : 1);
        if (sale_type == kSaleKeyedCard) focus(kGatewayCvvField);
        g_approvalset = kPaymentsWindow;
    } else {
        MakeCreditWindow(0);
    }
    if (!exists()) return; // offline, or the window could not be made
    gMPsaleType = int16_t(sale_type);
    g_lastpaymenttype = gMPTrans == 1 ? 11 : 6;
    gMPDataEmpty = 0;
    gRequestManualCC = 0;
    double amount = amount_of(amount_text_in);
    int code = 1;
    switch (sale_type) {
    case kSaleCard:
    case kSaleKeyedCard:
    case kSaleDebit:
        set_card_type(sale_type == kSaleDebit ? kGatewayDebit : kGatewayCredit);
        // A negative amount becomes a return: -12.50 is sent as code 2, Return, with the amount
        // 12.50. The sign is put back when the approval is posted.
        if (amount < 0) {
            code = 2;
            amount = std::fabs(amount);
            gMPsaleType = kSaleRefund;
        }
        // Tests gMPsaleType after the refund change above, so a keyed card asks for manual entry
        // on a sale but not on a refund.
        if (sale_type == kSaleKeyedCard && gMPsaleType != kSaleRefund) gRequestManualCC = 1;
        if (sale_type == kSaleDebit) g_lastpaymenttype = 7;
        break;
    case kSaleGiftIssue:
    case kSaleGiftBalance:
    case kSaleGiftReload:
        set_card_type(kGatewayGift);
        // By the radio titles these are 7 for Gift Issue, 10 for Balance and 13 for Reload.
        code = sale_type == kSaleGiftIssue ? 7 : sale_type == kSaleGiftBalance ? 10 : 13;
        enable(kGatewayDebitButton, false);
        enable(kGatewayCreditButton, false);
        enable(kGatewayGiftButton, true);
        break;
    default:
        break;
    }
    // By now g_approvalset is settled, so the lock_radios call inside locks the radios for a
    // waiting flow, including the payments case where it was set after the window was made. It
    // also turns the three card type buttons back on, Debit subject to its preference.
    set_allbuttons(code);
    // Remembers the code this flow chose; gateway_command lets a person go back to it without
    // authorisation.
    g_mercury_code = int16_t(code);
    gmercury.amount = amount_text(amount);
    gmercury.invoice = order_number_text();
    gmercury.reference = gmercury.invoice;
    gmercury.auth_code.clear();
    gateway_window_text(kGatewayInvoiceField, gmercury.invoice);
    gateway_window_text(kGatewayAmountField, gmercury.amount);
    // Posted instead of called, so the reader is asked or the request handled from a timer after
    // this method has returned.
    if (g_approvalset == kPaymentsWindow || g_approvalset == kAddToOrderWindow)
        post_card_event(kCardEventStart);
}

void ProcessReply() {
    // Copies the window's fields into the gateway record, makes three checks (amount, waiting
    // time, gift card) and then sends, but only if gProcessRequest is 1. Called without a ready
    // request it still refreshes the record and reports problems in the status field.
    if (!exists()) return;
    platform::select_window(kW);
    GatewayRecord& r = gmercury;
    r.auth_code = gateway_window_field(kGatewayAuthCodeField);
    r.invoice = field_text(kGatewayInvoiceField);
    if (r.invoice.empty()) {
        // A blank invoice is replaced by the transaction counter, with the format's spaces
        // removed.
        std::string counter = format_number("000######", gTransactionCounter);
        counter.erase(std::remove(counter.begin(), counter.end(), ' '), counter.end());
        r.invoice = counter;
    }
    r.reference = field_text(kGatewayRefField);
    // Needs the invoice settled above, since a blank reference takes its value.
    if (r.reference.empty()) r.reference = r.invoice;
    r.gratuity = field_text(kGatewayGratuityField);
    if (r.gratuity.empty()) r.gratuity = "0.00";
    r.security_code = field_text(kGatewayCvvField);
    r.postal_code = field_text(kGatewayZipField);
    // The sign is dropped because the tran code carries the direction of the money.
    const double amount = std::fabs(amount_of(gateway_window_field(kGatewayAmountField)));
    r.amount = amount_text(amount);
    if (money_is_zero(amount)) {
        // Code 10, Balance, moves no money, so it alone may go out with a zero amount.
        if (g_gateway_tran_code == 10) {
            r.amount = "0.00";
        } else {
            gateway_window_text(kGatewayStatusField, "Please enter an amount to authorize");
            focus(kGatewayAmountField);
            return;
        }
    }
    // gLastMercuryProcessTick is compared as the earliest tick at which a request may start. With
    // 1300 there and 1000 on the clock the difference is -300, so the operator waits; the signed
    // 32-bit difference also holds when the count wraps. gProcessRequest stays 1, so Process can
    // send the same request later.
    if (int32_t(platform::tick_count() - gLastMercuryProcessTick) < 0) {
        // Inside the gate nothing starts; the operator is told to wait and try again.
        gateway_window_text(kGatewayStatusField, "Please wait");
        set_payment_status_text("Please wait");
        gWR = 1;
        return;
    }
    if (g_gateway_card_type == kGatewayGift && gMPTrans == 2) {
        gMPTrans = 0;
        set_payment_status_text("Cannot use a CC as Gift Card");
        gateway_window_text(kGatewayStatusField, "Cannot use a CC as Gift Card");
        // Unlike the wait above, this refusal drops the request, so pressing Process again sends
        // nothing until new card data arrives.
        gProcessRequest = 0;
        gWR = 1;
        // The add-to-order window gets the message too, and its flow ends here since no approval
        // will follow.
        if (g_approvalset == kAddToOrderWindow && window_state(kAddToOrderWindow) == kWindowOpen) {
            platform::set_control_text(kAddToOrderWindow, 25, "Cannot use a CC as Gift Card");
            g_approvalset = 0;
        }
        return;
    }
    if (gProcessRequest == 1) {
        // When gMPTrans is 1 and Credit is selected, the request goes out as a gift card. Only the
        // value passed on changes; the selected card type stays.
        const int16_t kind = gMPTrans == 1 && g_gateway_card_type == kGatewayCredit
                                 ? kGatewayGift
                                 : g_gateway_card_type;
        ProcessMercuryRequest(kind, g_gateway_tran_code);
        // Each ready request is used up by one send. Without this a second "ccau" would send the
        // same transaction again.
        gProcessRequest = 0;
        gMPTrans = 0;
    }
}

// --- events -------------------------------------------------------------------------------------

void post_card_event(int kind) {
    // Events are queued and posted from a timer, so the caller finishes its own work before a
    // handler runs.
    g_card_events.push_back(kind);
    deliver_later();
}

void deliver_card_events() {
    if (platform::net_call_in_progress()) { // never inside a gateway call's wait
        // The queue is kept untouched and looked at again in a twentieth of a second.
        deliver_later(0.05);
        return;
    }
    while (!g_card_events.empty()) {
        const int kind = g_card_events.front();
        // Taken off before it is posted, so a kind is not delivered twice if this method is
        // entered again, and the kinds keep their order.
        g_card_events.pop_front();
        PostWindowUserEvent(platform::kEventClassUser, uint32_t(kind));
    }
}

int card_user_event(int kind) {
    switch (kind) {
    case kCardEventStart:
        // Debit needs a PIN: with this set, the data-ready event asks the reader for the PIN
        // instead of sending.
        if (g_gateway_card_type == kGatewayDebit) grequestPIN = 1;
        // This reader is told what to do, and its data comes back as a later event. For other
        // readers a waiting flow goes straight to ProcessReply, which fills and checks the record
        // and sends only if a request is already marked ready.
        if (g_devicetype == kReaderIPAD) {
            sendUSBreport(0, gRequestManualCC == 1 ? kReaderManualInput : kReaderRequestSwipe, 0);
        } else if (g_approvalset == kPaymentsWindow || g_approvalset == kAddToOrderWindow) {
            ProcessReply();
        }
        return 0;
    case kCardEventDataReady:
        if (grequestPIN == 1) {
            sendUSBreport(0, kReaderPinEntry, 0);
        } else {
            // Card data has arrived and no PIN is wanted, so the request is marked ready and sent
            // at once.
            gProcessRequest = 1;
            ProcessReply();
        }
        return 0;
    case kCardEventApproved:
        if (g_approvalset == kPaymentsWindow) {
            // The amount the gateway authorised, else the amount sent, signed by what was sent.
            const double authorised =
                std::fabs(text_value(gMauthorize.empty() ? gmercury.amount : gMauthorize));
            // A zero amount posts no payment and records no reference on the order.
            if (!money_is_zero(authorised)) {
                // The order keeps the gateway's record number (never a card) for a later
                // capture of a card on file.
                if (!gmercury.record_no.empty())
                    CFIndexSet(g_invoice_array, kEntryCardReference, gmercury.record_no);
                // The sign follows the code that was sent, not the radio now selected, which may
                // have changed since. A return of 12.50 is posted as -12.50.
                g_last_payment_amount =
                    gateway_code_refunds(g_gateway_sent_code) ? -authorised : authorised;
                complete_post();
            }
        }
        if (g_approvalset == kAddToOrderWindow && window_state(kAddToOrderWindow) == kWindowOpen) {
            platform::select_window(kAddToOrderWindow);
            // The balance is put in the window before button_additem runs, and the flow ends only
            // after the item has been handled.
            platform::set_control_text(kAddToOrderWindow, 25, gMercuryGCBalance);
            button_additem(1);
            g_approvalset = 0;
        }
        return 0;
    default:
        return platform::kEventNotHandledErr;
    }
}

// Every button and radio of both windows ends here through gateway_button, and so do command
// events sent to the application. Handled codes return 0, even when refused; unknown ones return
// kEventNotHandledErr.
int gateway_command(uint32_t command) {
    const bool guarded = g_security_enabled == 1;
    // Applies a tran code picked by a person. A click may already have moved the radio mark, so
    // both refusals call set_allbuttons with the current code to put the marks back.
    auto tran = [](int code, int card_type, std::initializer_list<int> off) {
        if (radios_locked()) {
            set_allbuttons(g_gateway_tran_code); // the flow's code stays
            return;
        }
        // With security on, going to the code MercuryApprove chose is free; any other needs level
        // 11.
        if (g_security_enabled == 1 && code != g_mercury_code &&
            !authorised_or_ask(kGatewayLevel, g_authenticated == 1)) {
            set_allbuttons(g_gateway_tran_code);
            return;
        }
        // The order matters: set_allbuttons turns the card type buttons on, and the loop below
        // then turns off those that do not fit the code. A card type of 0 leaves the present type
        // in place.
        set_allbuttons(code);
        if (card_type) set_card_type(int16_t(card_type));
        for (int control : off)
            enable(control, false);
    };
    switch (command) {
    case fourcc("ccau"):
        // Does nothing until a request is ready, whether it came from the reader or from the log.
        if (gProcessRequest == 1) ProcessReply();
        return 0;
    case fourcc("cclg"):
        TransactionBrowser();
        return 0;
    case fourcc("cclp"):
        if (guarded && !authorised_or_ask(kGatewayLevel, g_authenticated == 1)) return 0;
        BuildPrefsWindow();
        return 0;
    case fourcc("cclr"):
        for (int code = 1; code <= 8; ++code)
            enable(kGatewayFirstRadio - 1 + code, true);
        enable(kGatewayDebitButton, g_pref_A[kPrefDebitPin] == 1);
        enable(kGatewayCreditButton, true);
        enable(kGatewayGiftButton, true);
        // Mode 1 ends the waiting flow, which must happen before set_allbuttons so that
        // lock_radios finds nothing to lock.
        clear_mercurydata(1);
        set_allbuttons(1);
        g_mercury_code = 1;
        wipe_gateway_secrets();
        // Comes after the wipe because it finishes in GetPrefValues, which fills the merchant
        // details in the record again. The fields are already empty, so the amount saved is that
        // of a blank field.
        SavePrefs(kW);
        sendUSBreport(0, kReaderReset, 0);
        // Written here because clear_mercurydata blanked the status field.
        gateway_window_text(kGatewayStatusField, "Ready");
        grequestPIN = 0;
        return 0;
    case fourcc("ccls"):
        check_backdrop();
        // The window is hidden, not closed, so its contents are still there when MakeCreditWindow
        // shows it again.
        if (exists()) platform::hide_window(kW);
        g_windowopen_A[kW] = kWindowHidden;
        return 0;
    case fourcc("cepd"):
        if (exists()) {
            const bool open = platform::control_value(kW, kGatewayDisclosure) == 1;
            // Only the size changes; the controls in the lower part have existed since the window
            // was built.
            platform::size_window(kW, kWidth, open ? kExpandedHeight : kCompactHeight);
        }
        return 0;
    case fourcc("clea"):
        sendUSBreport(0, kReaderManualInput, 0);
        return 0;
    case fourcc("cppc"):
        // Closes without SavePrefs, so changes typed in the settings window are dropped.
        platform::close_window(kGatewayPrefsWindow);
        g_windowopen_A[kGatewayPrefsWindow] = 0;
        return 0;
    case fourcc("cppr"):
        SavePrefs(kGatewayPrefsWindow);
        return 0;
    case fourcc("not!"):
        if (platform::front_window() == kGatewayPrefsWindow) {
            platform::close_window(kGatewayPrefsWindow);
            g_windowopen_A[kGatewayPrefsWindow] = 0;
        }
        return 0;
    case fourcc("mccc"):
        // Choosing a card type starts the card at once. The other two buttons are turned off so
        // the type cannot change halfway; gateway_window_after_reply turns them on again.
        set_card_type(kGatewayCredit);
        enable(kGatewayDebitButton, false);
        enable(kGatewayGiftButton, false);
        post_card_event(kCardEventStart);
        return 0;
    case fourcc("mccd"):
        set_card_type(kGatewayDebit);
        enable(kGatewayCreditButton, false);
        enable(kGatewayGiftButton, false);
        post_card_event(kCardEventStart);
        return 0;
    case fourcc("mccp"):
        set_card_type(kGatewayGift);
        enable(kGatewayDebitButton, false);
        enable(kGatewayCreditButton, false);
        post_card_event(kCardEventStart);
        return 0;
    // The codes "mcaa" to "mcan" stand for tran codes 1 to 14 in the order of the radios. Those up
    // to "mcah" are listed singly because their card types and disabled buttons differ.
    case fourcc("mcaa"):
        tran(1, 1, {kGatewayGiftButton});
        return 0;
    case fourcc("mcab"):
        tran(2, 1, {kGatewayGiftButton});
        return 0;
    case fourcc("mcac"):
        tran(3, 1, {kGatewayGiftButton});
        return 0;
    case fourcc("mcad"):
        tran(4, 0, {});
        return 0;
    case fourcc("mcae"):
        tran(5, 0, {kGatewayGiftButton, kGatewayDebitButton});
        return 0;
    case fourcc("mcaf"):
        tran(6, 0, {});
        return 0;
    case fourcc("mcag"):
        tran(7, 3, {kGatewayDebitButton, kGatewayCreditButton});
        return 0;
    case fourcc("mcah"):
        tran(8, 1, {kGatewayGiftButton, kGatewayDebitButton});
        return 0;
    default:
        // The last six codes are all gift card ones, so the tran code comes from the letter:
        // "mcak" is 2 past "mcai", which gives 11, Void Issue.
        if (command >= fourcc("mcai") && command <= fourcc("mcan")) {
            tran(9 + int(command - fourcc("mcai")), 3, {kGatewayDebitButton, kGatewayCreditButton});
            return 0;
        }
        return platform::kEventNotHandledErr;
    }
}

int gateway_button(int control) {
    // One table serves both windows, so a control number must not be used for two different
    // buttons across them.
    static const std::pair<int, uint32_t> commands[] = {
        {kGatewayCreditButton, fourcc("mccc")}, {kGatewayDebitButton, fourcc("mccd")},
        {kGatewayGiftButton, fourcc("mccp")},   {kGatewaySendButton, fourcc("ccau")},
        {kGatewayReaderButton, fourcc("clea")}, {kClearButton, fourcc("cclr")},
        {kLogButton, fourcc("cclg")},           {kSettingsButton, fourcc("cclp")},
        {kHideButton, fourcc("ccls")},          {kGatewayDisclosure, fourcc("cepd")},
        {kPrefsSaveButton, fourcc("cppr")},     {kPrefsCancelButton, fourcc("cppc")},
    };
    // The fifth radio is 4 past the first and gives "mcae", tran code 5.
    if (control >= kGatewayFirstRadio && control <= kGatewayFirstRadio + 13)
        return gateway_command(fourcc("mcaa") + uint32_t(control - kGatewayFirstRadio));
    for (const auto& [id, command] : commands)
        if (id == control) return gateway_command(command);
    // An unknown control counts as handled with nothing done, unlike an unknown command.
    return 0;
}

int gateway_replay_log_entry(int32_t k) {
    // Returns 1 when the entry cannot be loaded: another processor kind, authorisation refused, or
    // no window because the gateway is offline. A return of 0 means it is ready in the window, not
    // that it was sent.
    if (g_pref_A[kPrefCardProcessorKind] != 4) return 1;
    if (g_security_enabled == 1 && !authorised_or_ask(kGatewayLevel, g_authenticated == 1))
        return 1;
    MakeCreditWindow(0);
    if (!exists()) return 1;
    GatewayRecord& r = gmercury;
    r.auth_code = card_log_get(k, CardLogField::auth_code);
    r.amount = card_log_get(k, CardLogField::amount);
    r.invoice = card_log_get(k, CardLogField::invoice);
    r.record_no = card_log_get(k, CardLogField::record_number);
    r.process_data = card_log_get(k, CardLogField::process_data);
    r.acq_ref = card_log_get(k, CardLogField::acq_ref);
    r.reference = card_log_get(k, CardLogField::ref_no);
    // The fields must be filled as well as the record, because ProcessReply reads the
    // authorisation, amount, invoice and reference back from the window. The record number and
    // process data have no field here and stay in the record alone.
    gateway_window_text(kGatewayAuthCodeField, r.auth_code);
    gateway_window_text(kGatewayAmountField, r.amount);
    gateway_window_text(kGatewayInvoiceField, r.invoice);
    gateway_window_text(kGatewayRefField, r.reference);
    gateway_window_text(kGatewayAcqRefField, r.acq_ref);
    // Marks the request ready without sending it; the operator sends it with Process, which
    // ProcessReply then checks like any other.
    gProcessRequest = 1;
    gateway_window_text(kGatewayStatusField, "Transaction Ready");
    enable(kGatewaySendButton, true);
    return 0;
}

int InstallApplicationEventHandler() {
    // Installed once per run, since a second handler would make each card event and command act
    // twice.
    if (g_app_handler != 0) return 0;
    for (uint32_t kind : {1u, 2u, 3u, 6u})
        CEAddEvent(platform::kEventClassUser, kind);
    CEAddEvent(platform::kEventClassCommand, kProcessCommandKind);
    std::vector<platform::EventType> types;
    platform::take_pending_event_types(types);
    g_app_handler = platform::install_event_handler(
        {platform::TargetKind::Application, 0}, types, [](const platform::Event& e, void*) {
            // A command event carries its four-character code in part, while a card event is told
            // by its kind. The result is handed back as it is, so kEventNotHandledErr reports an
            // event that neither method knows.
            if (e.type.event_class == platform::kEventClassCommand)
                return gateway_command(uint32_t(e.part));
            return card_user_event(int(e.type.kind));
        });
    return 0;
}
