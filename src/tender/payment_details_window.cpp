// The payment details window 53 (see payment_details_window.h).
#include "tender/payment_details_window.h"

#include "common/card_tracks.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/finger_fit.h"
#include "layout/window_closing.h"
#include "orders/order_numbers.h"
#include "orders/payment_record.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"
#include "tender/card_on_file.h"
#include "tender/card_processing.h"
#include "tender/card_swipes.h"
#include "tender/internet_check.h"
#include "tender/payment_capture.h"
#include "tender/tender_entry.h"

#include <algorithm>

namespace {

using platform::ControlKind;

constexpr int kWindow = kPaymentDetailsWindow;
constexpr int kHeight = 200;
constexpr int kEntryWidth = 670;
// Six buttons of 90 at steps of 120, starting at 65, end at 755, which leaves the same margin of
// 65 on the right.
constexpr int kSwipedWidth = 820;

// Controls (the system's numbers).
constexpr int kOk = 1; // "Charge" in the swiped-card face
constexpr int kCancel = 2;
constexpr int kGroup = 3;
constexpr int kAmountField = 4;
constexpr int kNumberField = 5;
constexpr int kExpiryField = 6;
constexpr int kStreetField = 7;
constexpr int kCodeField = 8;
constexpr int kZipField = 9;
constexpr int kAmountLabel = 11;
constexpr int kNumberLabel = 12; // the amount to authorise in the swiped-card face
// Labels 13 to 17 belong to fields 6 to 10 in the same order; build_entry_face counts both up
// together, so neither run of numbers may be broken.
constexpr int kFirstCardLabel = 13;
constexpr int kResultText = 18;
constexpr int kLookup = 19;
constexpr int kAuthorize = 20;
constexpr int kRetain = 21;
constexpr int kClear = 22;
constexpr int kCardText = 23;
constexpr int kDebit = 24;

constexpr int kCardWindow = 1;
constexpr int kContactsTable = 2;
constexpr int kCardOnFileField = 95;
constexpr int kChargeCommand = 226;
constexpr int kSwipeCommand = 225;
constexpr int kPaymentCommand = 240;
constexpr int kPreAuthoriseCommand = 901;
constexpr int16_t kStateEntry = 0;
constexpr int16_t kStateSwiped = 2;

// Invoice-list entries of the order's card state.
constexpr int kEntryCardNote = 295;
constexpr int kEntryCardText = 306;
constexpr int kEntryCardReference = 362;
constexpr int kEntryCardMarker = 363;
constexpr int kEntryApproval = 364;
constexpr int kEntryApprovalText = 365;

// make_rect takes top, left, bottom, right; this wrapper lets the layouts below be written as
// left, top, right, bottom.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

// On a screen 1024 wide starting at 0, a width of 820 gives a left edge of 102. On one 800 wide
// the window shrinks to 800 and starts at the screen's edge.
platform::Rect centred(int width) {
    const platform::Rect s = platform::screen_available_bounds();
    const int w = std::min(width, int(s.width()));
    const int h = std::min(kHeight, int(s.height()));
    const int left = s.left + std::max(0, (s.width() - w) / 2);
    const int top = s.top + std::max(0, (s.height() - h) / 2);
    return ltrb(left, top, left + w, top + h);
}

void font(int control, int size, int face = -1,
          platform::TextJust just = platform::TextJust::Left) {
    platform::ControlFont f;
    f.font = face;
    f.size = size;
    f.just = just;
    platform::set_control_font(kWindow, control, f);
}

void text(int control, const platform::Rect& r, const std::string& title, int size) {
    platform::create_control(kWindow, control, ControlKind::StaticText, r, title);
    font(control, size);
}

void edit(int control, const platform::Rect& r, int size) {
    platform::create_control(kWindow, control, ControlKind::EditText, r);
    font(control, size);
    // The first character of a swipe typed into any field starts the card capture.
    EUTCInstallReturnKeyToTabKeyFilter(kWindow, control);
}

void enable(int control, bool on) {
    platform::set_control_enabled(kWindow, control, on);
}

std::string money(double amount) {
    return ltrim(format_number(g_dollar, amount));
}

// A number of four characters or fewer comes back whole; the check also keeps the subtraction from
// running below zero.
std::string last_four(const std::string& number) {
    return number.size() > 4 ? number.substr(number.size() - 4) : number;
}

bool card_type(int16_t type) {
    return type >= 2 && type <= 7;
}

// The button table gives the starting state, then the order's card marker, the card number and the
// current tab adjust it in that order. A later step overrides an earlier one, so the tab rules
// must stay last.
void build_swiped_face() {
    const std::string& number = g_creditcard_info_A[1];
    struct Button {
        int control;
        const char* title;
        bool on;
    };
    // The array order is the order on screen from left to right; it is independent of the control
    // numbers.
    const Button buttons[] = {
        {kCancel, "Cancel", true},
        {kClear, "Clear", false},
        {kRetain, "Retain", false},
        {kAuthorize, "Authorize", g_pref_A[kPrefPreAuthorisations] == 1},
        {kDebit, "Debit", g_pref_A[kPrefDebitPin] == 1},
        {kOk, "Charge", true},
    };
    int left = 65;
    for (const Button& b : buttons) {
        platform::create_control(kWindow, b.control, ControlKind::PushButton,
                                 ltrb(left, 120, left + 90, 160), b.title);
        enable(b.control, b.on);
        left += 120;
    }
    platform::set_window_title(kWindow, "Card Scanned");
    // A stored approval text switches the heading from the amount still to be authorised to the
    // approval already held.
    const std::string approval = CFIndexGet(g_invoice_array, kEntryApprovalText);
    text(kNumberLabel, ltrb(65, 20, 755, 50),
         approval.empty()
             ? " Authorize " + money(g_last_payment_amount)
             : "Authorized : " + CFIndexGet(g_invoice_array, kEntryApproval) + approval,
         18);
    text(kCardText, ltrb(65, 62, 755, 90),
         g_creditcard_info_A[3] + " " + g_creditcard_info_A[2] + " XXXXXXXXXX" + last_four(number) +
             " expires : " + g_creditcard_info_A[4],
         14);

    const std::string marker = CFIndexGet(g_invoice_array, kEntryCardMarker);
    const bool pre_authorisations = g_pref_A[kPrefPreAuthorisations] == 1;
    // A card already authorised for the order can be cleared, but on the sales order tab it can be
    // neither authorised again nor retained. On the other tabs the two buttons keep their starting
    // state at this step.
    if (marker == "AUTH") {
        if (gAT == kSalesOrderTab) {
            enable(kAuthorize, false);
            enable(kRetain, false);
        }
        enable(kClear, true);
    } else if (marker == "RETA") {
        // For a retained card Authorize comes on whatever the pre-authorisation preference says.
        enable(kAuthorize, true);
        enable(kRetain, false);
        enable(kClear, true);
    } else if (number.size() >= 11) {
        // Without a marker, Clear needs a number of at least 11 characters; Retain and Authorize
        // need the preference as well.
        enable(kClear, true);
        if (pre_authorisations) {
            enable(kRetain, true);
            enable(kAuthorize, true);
        }
    }
    // rfind with position 0 tests only the start of the number. For this prefix Authorize and
    // Retain go off even if a step above switched them on, while Charge stays as it is.
    if (number.rfind("6032", 0) == 0) {
        enable(kAuthorize, false);
        enable(kRetain, false);
        enable(kClear, true);
    }
    // No charging is possible from these tabs. Retain and Clear follow the same gEM test that
    // contact_button makes before it acts.
    if (gAT == kItemsTab || gAT == kContactsTab) {
        enable(kAuthorize, false);
        enable(kOk, false);
        enable(kDebit, false);
        enable(kRetain, gEM == 1);
        enable(kClear, gEM == 1);
    }
}

void build_entry_face(int16_t type) {
    platform::create_control(kWindow, kOk, ControlKind::PushButton,
                             ltrb(kEntryWidth - 80, 28, kEntryWidth - 15, 48), "OK");
    platform::set_default_button(kWindow, kOk);
    platform::create_control(kWindow, kCancel, ControlKind::PushButton,
                             ltrb(kEntryWidth - 80, 119, kEntryWidth - 15, 139), "Cancel");
    platform::create_group_box(kWindow, kGroup, ltrb(20, 8, 575, 180), " ");
    text(kAmountLabel, ltrb(35, 20, 235, 36), "Amount", 12);
    edit(kAmountField, ltrb(35, 38, 235, 62), 14);
    // The clerk cannot type in the amount; it is filled from g_editfieldstring below, and a gift
    // card with too small a balance lowers it from code.
    enable(kAmountField, false);

    const char* label = " Payment Information";
    if (card_type(type) && type != 7) label = "Credit Card Number";
    if (type == 7) label = "Debit Card Number";
    if (type == 9) label = "Check Number";
    if (type == 10) label = "Enter Coupon";
    if (type == 11) label = "Enter or swipe Gift Card";
    g_request_pin = type == 7 ? 1 : 0;
    text(kNumberLabel, ltrb(255, 20, 555, 36), label, 12);
    edit(kNumberField, ltrb(255, 38, 455, 62), type == 11 ? 18 : 14);

    const std::string result = type == 11        ? "Enter or swipe Gift Card"
                               : card_type(type) ? ""
                                                 : "Enter the required Information and strike "
                                                   "Enter or click OK";
    // For the card types the result line stays empty, below the visible area.
    text(kResultText, card_type(type) ? ltrb(35, 300, 555, 330) : ltrb(35, 130, 555, 170), result,
         18);

    // The range check keeps the index within entries 1 to 20 of the type names. The label number
    // is the type plus 20, so type 11 reads label 31.
    if (type >= 1 && type <= 20) g_payment_type_A[size_t(type)] = field_label(type + 20, 14);
    g_tabposition = kNumberField;
    const std::string title =
        card_type(type) ? "Credit Card Information " : field_label(type + 20, 14) + " Information ";

    if (card_type(type)) {
        const char* labels[] = {"Expires MMYY", "Address number", "CVV code", "Zip Code",
                                "Authorization"};
        const int lefts[] = {35, 135, 255, 345, 455};
        const int rights[] = {125, 245, 335, 445, 555};
        // Label and field advance together: at k = 2 the label is control 15, "CVV code", and the
        // field is control 8, the one get_payment_button reads as the security code.
        for (int k = 0; k < 5; ++k) {
            text(kFirstCardLabel + k, ltrb(lefts[k], 80, rights[k], 96), labels[k], 10);
            font(kFirstCardLabel + k, 10, platform::kSystemFont);
            edit(kExpiryField + k, ltrb(lefts[k], 98, rights[k], 122), 14);
        }
        platform::set_control_text(kWindow, kExpiryField, g_creditcard_info_A[4]);
    }
    if (type == 11) {
        SaySomething("Scan or Enter the Gift Card number");
        wipe_card_text(g_creditcard_info_A[4]);
        platform::create_control(kWindow, kLookup, ControlKind::ToggleButton,
                                 ltrb(465, 36, 555, 62), "Lookup");
        platform::set_control_value(kWindow, kLookup, 0);
    }
    if (type == 9) SaySomething("Enter the Check Information ");
    // This must come before the number field is filled below; otherwise a card read earlier would
    // appear as, say, the check number.
    if (!card_type(type) && type != 11) {
        wipe_card_text(g_creditcard_info_A[1]);
        wipe_card_text(g_creditcard_info_A[4]);
    }
    platform::select_window(kWindow);
    platform::set_window_title(kWindow, title);
    platform::set_control_text(kWindow, kAmountField,
                               format_number(g_dollar, text_value(g_editfieldstring)));
    // A gift card starts with an empty field, because slot 1 is not wiped for that type and may
    // still hold another card's number.
    platform::set_control_text(kWindow, kNumberField, type == 11 ? "" : g_creditcard_info_A[1]);
    platform::set_keyboard_focus(kWindow, kNumberField);
}

void close_now() {
    if (platform::window_exists(kWindow)) CloseWindow(int16_t(kWindow));
    g_windowopen_A[kWindow] = 0;
}

// Unlike close_now, this only notes the window in g_windowtoclose, so the window still exists
// while the button's handler runs on.
void close_later() {
    g_windowtoclose = int16_t(kWindow);
}

// The order tab's and the payments tab's buttons.
void order_button(int button) {
    switch (button) {
    case kDebit:
        // Debit works only on a swiped card. It turns the payment into type 7 with a PIN request
        // and then goes on as a charge.
        if (g_paymentrequest != kStateSwiped) return;
        g_request_pin = 1;
        g_lastpaymenttype = 7;
        [[fallthrough]];
    case kOk:
        // Debit arrives here by fallthrough and must keep the PIN request it has just set, so only
        // the Charge or OK button clears it.
        if (button == kOk) g_request_pin = 0;
        // The swiped face has no entry fields to check, so the charge is queued directly. Emptying
        // the marker stops the order from counting as authorised or retained when the face is next
        // built.
        if (g_paymentrequest == kStateSwiped) {
            close_later();
            queue_command(kChargeCommand, 1);
            g_ccardsaletype = 0;
            CFIndexSet(g_invoice_array, kEntryCardMarker, "");
            return;
        }
        // On a failed check the window stays open and no command is queued, so the clerk can
        // correct the entry and press OK again.
        if (get_payment_button() != 0) return;
        close_later();
        queue_command(kPaymentCommand, 1);
        return;
    case kAuthorize: {
        close_later();
        queue_command(kPreAuthoriseCommand);
        g_paymentrequest = kStateEntry;
        gWR = 1;
        g_request_pin = 0;
        CFIndexSet(g_invoice_array, kEntryCardMarker, "");
        // Only the last four digits go into the note, which is stored both in the order's field 95
        // and in the invoice list: a number ending in 1234 with expiry 1227 reads "Authorized:
        // xxxxxxx1234 exp : 1227".
        const std::string note = "Authorized: xxxxxxx" + last_four(g_creditcard_info_A[1]) +
                                 " exp : " + g_creditcard_info_A[4];
        set_field_cell(kCardOnFileField, kOrderTable, note);
        CFIndexSet(g_invoice_array, kEntryCardNote, note);
        return;
    }
    case kRetain:
        close_later();
        gWR = 1;
        g_paymentrequest = kStateEntry;
        g_request_pin = 0;
        // The marker makes the next swiped face treat the card as retained. Emptying the approval
        // entries returns its heading to the amount to authorise.
        CFIndexSet(g_invoice_array, kEntryCardMarker, "RETA");
        CFIndexSet(g_invoice_array, kEntryApproval, "");
        CFIndexSet(g_invoice_array, kEntryApprovalText, "");
        // Fixed words replace the card number before the zero payment for the card on file is
        // added.
        g_creditcardnumber = "CARD on FILE";
        (void)add_payment("0", g_lastpaymenttype, kPaymentModeCardOnFile);
        return;
    case kClear:
        close_later();
        gWR = 1;
        g_paymentrequest = kStateEntry;
        // Clear empties the card text and reference too, which Retain leaves in place.
        for (int entry : {kEntryCardText, kEntryCardReference, kEntryCardMarker, kEntryApproval,
                          kEntryApprovalText})
            CFIndexSet(g_invoice_array, entry, "");
        clear_card_info();
        return;
    default:
        return;
    }
}

// The contacts tab keeps a card on file only as its masked number (and the gateway's reference).
void contact_button(int button) {
    // The swiped state ends even when the test below ignores the button.
    g_paymentrequest = kStateEntry;
    if (gEM != 1 || (button != kRetain && button != kClear)) return;
    close_later();
    gWR = 1;
    // Clear uses an empty text, so the same writes below either store the masked card or erase the
    // one on file.
    const std::string kept = button == kRetain
                                 ? card_on_file_text(mask_card_number(g_creditcard_info_A[1]), "")
                                 : std::string();
    set_field_cell(kCardOnFileField, kContactsTable, kept);
    CFIndexSet(g_invoice_array, kEntryCardMarker, button == kRetain ? "RETA" : "");
    CFIndexSet(g_invoice_array, kEntryApproval, "");
    CFIndexSet(g_invoice_array, kEntryApprovalText, "");
    // A contact without an id has no record to update; only the grid cell changes.
    const std::string id = field_cell(1, kContactsTable);
    if (!id.empty()) {
        // Only field 95 is replaced in the record as it has just been read, so its other fields
        // keep their stored values. If the read did not succeed the update is refused, since
        // writing then would save a record without the contact's data.
        const int err = update_shared_record(
            kContactFolder, id, kContactRecordList, [&](SharedReadState state) {
                if (state != kSharedRead) return kSharedRefused;
                CFIndexSet(kContactRecordList, kCardOnFileField, kept);
                return kSharedWrite;
            });
        if (err != 0) showmessage("The contact could not be saved");
    }
    clear_card_info();
}

} // namespace

// Covers the typed details and the track data. The card slots in g_creditcard_info_A and a
// prepared gift card redemption are not touched; callers clear those separately.
void wipe_payment_details() {
    for (std::string* t : {&g_creditcardnumber, &g_ccExpiration, &g_ccStreet, &g_ccSecurityCode,
                           &g_ccZip, &g_cctrackdata})
        wipe_card_text(*t);
}

int BuildwPaymentInfo() {
    backdrop();
    const bool swiped = g_paymentrequest == kStateSwiped;
    // The swiped face needs a connection. Offline, the function returns before any window is
    // closed or created, with g_auth_failed left at 1.
    if (swiped) {
        CheckInternet(1);
        g_auth_failed = 1;
        if (gOnline == 0) return 0;
    }
    // Each build starts afresh: the faces differ in controls and width.
    close_now();
    platform::create_window(kWindow, platform::WindowKind::Document,
                            centred(swiped ? kSwipedWidth : kEntryWidth), "Payment Information");
    // Set after close_now, which resets this flag to 0.
    g_windowopen_A[kWindow] = kWindowOpen;
    if (swiped) {
        build_swiped_face();
        // build_entry_face selects the window itself before it sets the keyboard focus;
        // build_swiped_face does not, so it is done here.
        platform::select_window(kWindow);
    } else {
        build_entry_face(g_lastpaymenttype);
    }
    fit_for_finger(kWindow, swiped ? kSwipedWidth : kEntryWidth, kHeight, true);
    platform::show_window(kWindow);
    gactiveWnd = kWindow;
    gWR = 1;
    return 0;
}

int button_click_payment(int button) {
    // Cancel is tested first so that it works in every state, including those in which the checks
    // below ignore or redirect a click.
    if (button == kCancel) {
        close_now();
        clearpaymentflags();
        clear_card_info();
        forget_giftcard_redemption();
        platform::select_window(platform::front_window());
        payment();
        return 0;
    }
    if (g_lastpaymenttype == 11 && platform::window_exists(kWindow))
        g_cctrackdata = platform::control_text(kWindow, kNumberField);
    // While this flag is set, buttons other than Cancel do nothing; handle_credit_window resets it
    // after a refusal.
    if (g_creditcard_scanned != 0) return 0;
    // After a valid swipe, any button but Cancel submits the card instead of doing its own job.
    // The address, code and zip must be read before close_now, because the controls go with the
    // window.
    if (g_valid_creditcard_scanned != 0 && platform::window_exists(kWindow)) {
        g_ccStreet = platform::control_text(kWindow, kStreetField);
        g_ccSecurityCode = platform::control_text(kWindow, kCodeField);
        g_ccZip = platform::control_text(kWindow, kZipField);
        g_invalid_trackdata = 0;
        close_now();
        platform::select_window(kCardWindow);
        queue_command(kSwipeCommand);
        return 0;
    }
    // On tabs other than these three, such as the items tab, the click has no effect.
    if (gAT == kSalesOrderTab || gAT == kPaymentsTab)
        order_button(button);
    else if (gAT == kContactsTab)
        contact_button(button);
    return 0;
}
