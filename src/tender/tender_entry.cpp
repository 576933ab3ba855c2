// The payment window's tender entry (see tender_entry.h).
#include "tender/tender_entry.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/field_drawing.h"
#include "layout/layout_state.h"
#include "orders/amount_requests.h"
#include "orders/line_repricing.h"
#include "orders/order_numbers.h"
#include "orders/payment_record.h"
#include "orders/payment_window.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"
#include "tender/card_processing.h"
#include "tender/order_totals.h"
#include "tender/payment_capture.h"
#include "tender/payment_details_window.h"
#include "tender/posting.h"

namespace {

constexpr int kPaymentsTable = 4;
constexpr int kPaymentLayer = 4;
constexpr int kWindow = kPaymentsWindow;
constexpr int16_t kFieldCharge = 18;
constexpr int16_t kFieldAmount = 20;
constexpr int kCheckoutMenu = 3;
constexpr int kCheckoutItem = 15;
constexpr int kContactList = kRecordList;
constexpr int kCreditField = 81;
constexpr int kPointsField = 82;
constexpr size_t kLongestAmount = 12; // an amount of 13 or more characters is a swipe or a slip

// Changes the cell's text alone; the window shows it after a later draw, such as
// draw_payment_cell() or print_payment_window().
void payment_money(int field, double value) {
    set_field_cell(field, kPaymentsTable, format_number(g_dollar, value));
}

std::string order_field(int k) {
    return field_cell(k, kOrderTable);
}

// The command is queued rather than called, so the refused button finishes first and check-out
// then starts afresh with recalculated figures.
void checkout_again() {
    queue_command(kCheckoutMenu, kCheckoutItem);
}

// An empty id or "_SALES" in any letter case means there is no customer balance to draw on: both
// balance buttons refuse it, and payment() skips reading the record.
bool walk_in(const std::string& id) {
    return id.empty() || upper_text(id) == "_SALES";
}

// Reads the customer's record under its lock (after settling a pending change); false, with
// the note shown, when it cannot be read.
bool read_customer(const std::string& id) {
    // Zero means the record was read. It then stays in kContactList, where the callers pick out
    // field 81 or 82.
    if (read_shared_record(kContactFolder, id, kContactList) == 0) return true;
    setparamtext();
    EZNoteAlert("This customer's record cannot be read", "Please choose another form of payment.");
    checkout_again();
    return false;
}

// The amount and the available value are cleared before check-out is queued, so a refused balance
// leaves no figures behind. Callers return false straight after, which stops PaymentButton()
// before it posts.
void note_and_checkout(const std::string& title, const std::string& text) {
    setparamtext();
    EZNoteAlert(title, text);
    g_editfieldstring.clear();
    g_pointvalue = 0;
    checkout_again();
}

// Ends the amount edit of the payment window: the typed amount (slot 530), or the charge.
void end_amount_edit() {
    // When no field is being edited, g_editfield is 0 and nothing is read back, so an amount
    // already held in slot 530 stands.
    payment_edit_done(g_editfield);
}

} // namespace

// Reads the edit control back into the state that belongs to the field: slot 530 for the amount,
// the order and its total for the charge. Without a field or a control nothing changes. The result
// is 0 in each case, so a refusal shows only in the emptied slot.
int payment_edit_done(int16_t field) {
    if (field == 0 || !platform::control_exists(kWindow, kAmountEdit)) return 0;
    const std::string text = platform::control_text(kWindow, kAmountEdit);
    gAE_A[kWindow] = 0;
    if (field == kFieldAmount) {
        // "999999999.99" has 12 characters and passes; one more is refused. Control and slot are
        // both emptied, so a payment button pressed next asks for an amount instead of posting the
        // rejected text.
        if (text.size() > kLongestAmount) {
            setparamtext();
            EZNoteAlert("Invalid Payment Entry",
                        " Enter the Payment Amount again.  If you are scanning a credit card, "
                        "check the card type.");
            platform::set_control_text(kWindow, kAmountEdit, "");
            g_array_A[kTypedAmountSlot].clear();
            return 0;
        }
        // The slot keeps the text as typed because PaymentButton() applies the hundredths rule to
        // it again; a converted "12" stored here would be divided a second time.
        g_array_A[kTypedAmountSlot] = text;
        g_editfieldstring = amount_in_hundredths(text);
        g_last_payment_amount = text_value(g_editfieldstring);
    } else if (field == kFieldCharge) {
        // The charge goes into the order's cell, the order's list entry and the payment cell
        // before update_paymentamount() runs, so the three agree when the amounts are worked out
        // again.
        const std::string charge = format_number(g_dollar, text_value(text));
        set_field_cell(68, kOrderTable, charge);
        CFIndexSet(g_invoice_array, kOrderFieldEntry + 68, charge);
        set_field_cell(kFieldCharge, kPaymentsTable, charge);
        update_paymentamount();
        // The charge edit ends here, so that check-out can put the edit back on the amount.
        g_editfield = 0;
        gEFS_A[kWindow] = 0;
    }
    return 0;
}

namespace {

// The loyalty-points button: the amount used, or false when the payment is refused.
bool points_payment(double amount, const std::string& id) {
    if (walk_in(id)) {
        note_and_checkout("Cannot Redeem this Contact's Loyalty Points",
                          "Select another form of payment.");
        return false;
    }
    if (!read_customer(id)) return false;
    const double redemption = text_value(g_prefstring_A[kPrefRedeemPointValue]);
    const double points = text_value(CFIndexGet(kContactList, kPointsField));
    // Points times the money value of one point: 250 points at 0.02 are worth 5.00.
    const double value = round_money(points * redemption);
    // This also stops a redemption value of zero, which the division further down relies on.
    if (money_compare(value, 0) <= 0) {
        std::string title = "There is no dollar point value available to Redeem";
        if (money_is_zero(redemption))
            title += " because Loyaly points have not been assigned a redemption value in the "
                     "Contact preferences";
        note_and_checkout(title, "Please choose another form of payment.");
        return false;
    }
    if (money_compare(value, text_value(g_prefstring_A[kPrefRedeemThreshold])) < 0) {
        note_and_checkout("This customer does not have enough point value accumulated to Redeem "
                          "them.  There must be at least " +
                              g_prefstring_A[kPrefRedeemThreshold] + " points available.",
                          "Please choose another form of payment.");
        return false;
    }
    setparamtext_yesno();
    if (EZCautionAlert("There is " + format_number(g_dollar, value) +
                           "  point value available to use",
                       "Do you want to Redeem these points and use them as a payment on the "
                       "current sale?") != 1) {
        checkout_again();
        return false;
    }
    // The value pays the whole amount or, when it falls short, as much as there is. With 5.00
    // available and 3.00 to pay, 3.00 is used and 2.00 is left.
    const double used = money_covers(value, amount) ? amount : value;
    g_editfieldstring = number_text(used);
    g_pointvalue = round_money(value - used);
    g_tender_contact_id = id;
    g_tender_contact_field = kPointsField;
    // The record counts points, not money, so the amount used is turned back: 3.00 at 0.02 a point
    // gives -150. Nothing is written to the customer here.
    g_tender_contact_delta = round_money(-used / redemption);
    g_creditcardnumber = "Balance " + number_text(g_pointvalue);
    return true;
}

// The customer-credit button: the amount used, or false when the payment is refused.
bool credit_payment(double amount, const std::string& id) {
    // The sign of the amount picks the direction: a positive amount draws on the customer's
    // credit, a negative one adds to it, and zero returns to check-out without a question.
    if (walk_in(id)) {
        note_and_checkout("Cannot use this Contact's Credit Balance",
                          "Select another form of payment.");
        return false;
    }
    if (!read_customer(id)) return false;
    const double credit = text_value(CFIndexGet(kContactList, kCreditField));
    double used = 0;
    if (money_compare(amount, 0) > 0) {
        if (money_compare(credit, 0) <= 0) {
            note_and_checkout("There is no credit amount for this customer account",
                              "Please choose another form of payment.");
            return false;
        }
        setparamtext_yesno();
        if (EZCautionAlert("There is " + format_number(g_dollar, credit) +
                               "  credit available in this customer's account",
                           "Do you want to use it as a payment?") != 1) {
            checkout_again();
            return false;
        }
        // Credit of 20.00 against an amount of 50.00 uses 20.00 and leaves 0; against 15.00 it
        // uses 15.00 and leaves 5.00.
        used = credit < amount ? credit : amount;
    } else if (money_compare(amount, 0) < 0) {
        g_alert_param_A = {"Apply Credit", "Cancel", "", ""};
        if (EZCautionAlert("This order has a credit balance",
                           "Do you want to apply this Credit  " + format_number(g_dollar, amount) +
                               "  to the customer's account") != 1) {
            checkout_again();
            return false;
        }
        // The amount stays negative, so the same arithmetic below raises the credit: with -8.00
        // and a credit of 20.00, g_pointvalue becomes 28.00 and the change to the record is +8.00.
        used = amount;
    } else {
        checkout_again();
        return false;
    }
    // More than the order's total counts as no credit used: the amount text becomes empty and no
    // change to the customer is noted.
    if (money_compare(used, g_total_order) > 0) used = 0;
    g_editfieldstring = money_is_zero(used) ? std::string() : number_text(used);
    g_pointvalue = round_money(credit - used);
    if (!money_is_zero(used)) {
        g_tender_contact_id = id;
        g_tender_contact_field = kCreditField;
        g_tender_contact_delta = -used;
        g_creditcardnumber = "Credit Balance " + number_text(g_pointvalue);
    }
    return true;
}

// Draws one cell of the payment layout in the payment window as the window's whole draw does,
// with its box and frame (erasing its rectangle and drawing the bare text took the frame away).
void draw_payment_cell(int16_t cell) {
    if (!platform::window_exists(kWindow)) return;
    // The current port is remembered and set again at the end, so whatever was drawing in another
    // window carries on there. If the payment window's port cannot be set, nothing has changed
    // yet.
    const int port = platform::current_port();
    if (!platform::set_port_window(kWindow)) return;
    g_noprint_label = 1; // the label stands; drawn again it would thicken
    print_field(cell, 1, kPaymentLayer);
    g_noprint_label = 0; // also when the cell was not drawn
    platform::set_port(port);
}

} // namespace

std::string amount_in_hundredths(const std::string& text) {
    if (text.find('.') != std::string::npos || g_pref_A[kPrefPriceInCents] != 1) return text;
    return number_text(text_value(text) / 100.0);
}

// Starts a new amount edit: scan flags, payment type and earlier amounts are reset first, then the
// one edit control is created or moved over the field. The edit state is set even when the window
// does not exist.
int set_payment(int16_t field, const std::string& text) {
    g_editfieldstring.clear();
    g_creditcard_scanned = 0;
    g_valid_creditcard_scanned = 0;
    g_last_payment_amount = 0;
    g_lastpaymenttype = 0;
    if (platform::window_exists(kWindow)) {
        // The edit is inset from the cell's four edges by 3, 4, 2 and 5, leaving a margin inside
        // the cell.
        const platform::Rect cell{int16_t(cell_at(field, 0, kPaymentLayer) + 3),
                                  int16_t(cell_at(field, 1, kPaymentLayer) + 4),
                                  int16_t(cell_at(field, 2, kPaymentLayer) - 2),
                                  int16_t(cell_at(field, 3, kPaymentLayer) - 5)};
        if (!platform::control_exists(kWindow, kAmountEdit)) {
            platform::create_control(kWindow, kAmountEdit, platform::ControlKind::EditText, cell);
            platform::set_control_reports_typing(kWindow, kAmountEdit); // the change follows keys
        } else
            platform::set_control_bounds(kWindow, kAmountEdit, cell);
        platform::ControlFont font;
        font.font = font_at(field, 0, kPaymentLayer);
        font.size = font_at(field, 1, kPaymentLayer);
        font.style = font_at(field, 2, kPaymentLayer);
        font.just = platform::TextJust::Right;
        platform::set_control_font(kWindow, kAmountEdit, font);
        platform::set_control_text(kWindow, kAmountEdit, ltrim(text));
        // The number pad comes through here on each key, so the focus is moved just when it is
        // elsewhere.
        if (platform::keyboard_focus(kWindow) != kAmountEdit)
            platform::set_keyboard_focus(kWindow, kAmountEdit);
    }
    g_numberonly = 1;
    // payment_edit_done() is later given this field number and decides by it whether the text is
    // an amount or a charge.
    g_editfield = field;
    gAE_A[kWindow] = 1;
    gEFS_A[kWindow] = field;
    // Placing a text does not yet make it a typed amount; the slot fills when payment_edit_done()
    // reads the control.
    g_array_A[kTypedAmountSlot].clear();
    return 0;
}

// Makes the balance count as if it had been typed, by filling slot 530 at once. PaymentButton()
// can then pay it without a key being pressed.
void payment_amount_to_balance() {
    g_editfieldstring = ltrim(format_number(g_dollar, g_balance));
    g_last_payment_amount = g_balance;
    g_array_A[kTypedAmountSlot] = g_editfieldstring;
    payment_money(kFieldAmount, g_balance);
    // The control needs the same text: ending the edit copies the control into slot 530, and an
    // older text there would replace the balance.
    if (platform::control_exists(kWindow, kAmountEdit))
        platform::set_control_text(kWindow, kAmountEdit, g_editfieldstring);
}

// Works from the live text of the edit while there is one, and from g_amount_tendered otherwise,
// so it can run before the edit has ended.
int calculate_change() {
    const std::string typed = platform::control_exists(kWindow, kAmountEdit)
                                  ? platform::control_text(kWindow, kAmountEdit)
                                  : g_amount_tendered;
    g_editfieldstring = amount_in_hundredths(typed);
    const double amount = text_value(g_editfieldstring);
    g_last_payment_amount = amount;
    // With a total of 40.00, 10.00 in entry 302 and 50.00 typed, 30.00 is due and the change is
    // 20.00.
    const double due = g_total_order - text_value(CFIndexGet(g_invoice_array, 302));
    if (money_compare(amount, due) > 0) {
        g_change_amount = round_money(amount - due);
        payment_money(19, g_change_amount);
        draw_payment_cell(19);
    } else {
        g_change_amount = 0;
    }
    return 0;
}

// Rebuilds the edit's text with the key applied and places it again through set_payment(). Keys go
// to the amount unless the charge is being edited.
int click_number_pad(int16_t key) {
    if (g_editfield != kFieldCharge) g_editfield = kFieldAmount;
    const int16_t field = g_editfield;
    // g_amount_tendered serves as the work text for both fields; after a key for the charge the
    // tendered amount is put back.
    const std::string saved = g_amount_tendered;
    g_amount_tendered = platform::control_text(kWindow, kAmountEdit);
    // The first key replaces the text check-out placed instead of extending it: with "40.00"
    // shown, 5 gives "5", and a following 0 gives "50".
    if (g_firstpayment_key == 0) {
        g_amount_tendered.clear();
        g_firstpayment_key = 1;
    }
    // Keys 1 to 9 add their digit, 10 a zero, 12 a point, and 11 empties the text. Key 13 puts a
    // minus in front unless one is there, so pressing it twice does not take it away. Other keys
    // leave the text as it stands.
    if (key >= 1 && key <= 9)
        g_amount_tendered += char('0' + key);
    else if (key == 10)
        g_amount_tendered += '0';
    else if (key == 12)
        g_amount_tendered += '.';
    else if (key == 11)
        g_amount_tendered.clear();
    else if (key == 13 && g_amount_tendered.rfind('-', 0) != 0)
        g_amount_tendered = "-" + g_amount_tendered;
    // This must precede calculate_change(), which reads the new text from the control and refills
    // g_editfieldstring and g_last_payment_amount, both cleared by set_payment().
    set_payment(field, g_amount_tendered);
    if (field == kFieldAmount)
        calculate_change();
    else
        g_amount_tendered = saved;
    return 0;
}

// Takes the typed amount, lets a customer balance limit it, records the payment type and posts.
// Each early return leaves before post_to_complete(), so nothing is posted for a missing amount or
// a refused balance.
int PaymentButton(int16_t button) {
    if (g_auth_failed == 1) return 0;
    // The edit ends first because slot 530, tested below, is filled from the control here.
    end_amount_edit();
    CFIndexSet(g_invoice_array, 306, "");
    // Card data of an earlier tender is dropped before this one. It has to happen ahead of the
    // balance buttons, which put their "Balance" text into g_creditcardnumber.
    g_creditcardnumber.clear();
    g_ccExpiration.clear();
    g_cctrackdata.clear();
    if (g_array_A[kTypedAmountSlot].empty()) {
        showmessage("Enter the Amount of the Payment");
        return 0;
    }
    g_editfieldstring = amount_in_hundredths(g_array_A[kTypedAmountSlot]);
    payment_money(kFieldAmount, text_value(g_editfieldstring));
    print_payment_window(kWindow);
    if (CFIndexGet(g_invoice_array, 1).size() <= 1 || g_editfieldstring.empty()) {
        gWR = 1;
        return 0;
    }
    const double amount = text_value(g_editfieldstring);
    const std::string customer = order_field(1);
    // Button numbers are the payment type plus 20: 39 is loyalty points and 32 customer credit.
    // When accepted, these calls replace g_editfieldstring by the amount really used.
    if (button == 20 + kPaymentLoyaltyPoints && !points_payment(amount, customer)) return 0;
    if (button == 20 + kPaymentCustomerCredit && !credit_payment(amount, customer)) return 0;
    // Buttons 21 to 45 give types 1 to 25, for example 27 gives 7; any other button, such as 15,
    // pays as cash.
    g_lastpaymenttype = button >= 21 && button <= 45 ? int16_t(button - 20) : kPaymentCash;
    post_to_complete();
    return 0;
}

// Ends open edits, brings the order's figures up to date, copies them into the payment table, and
// then either hands a marked card to the card command or opens the window. Refused payments come
// back through here by checkout_again().
int payment() {
    up::handle_edit(g_editfield);
    // Check-out again after a payment that left a balance: that payment's amount edit goes, or
    // the window would neither draw the new figures nor take the balance as the next amount.
    if (platform::control_exists(kWindow, kAmountEdit)) {
        platform::dispose_control(kWindow, kAmountEdit);
        gAE_A[kWindow] = 0;
        g_editfield = 0;
    }
    backdrop();
    // The transactions are updated whether or not the order is being posted; the refusal applies
    // just to posting.
    if (update_all_transactions() == 0 && g_postorder == 1) {
        setparamtext();
        EZCautionAlert("There are no items on this order to Post!",
                       "Add the items to the order and try again.");
        gWR = 1;
        return 0;
    }
    const std::string customer = order_field(1);
    g_pointvalue = 0;
    // A record that cannot be read is passed over without a note here, leaving the points value at
    // 0, since the customer may pay in another way.
    if (!walk_in(customer) && read_shared_record(kContactFolder, customer, kContactList) == 0)
        g_pointvalue = round_money(text_value(CFIndexGet(kContactList, kPointsField)) *
                                   text_value(g_prefstring_A[kPrefRedeemPointValue]));
    payment_money(15, g_pointvalue);
    // Clearing this lets the payment-type buttons work again after a failed authorisation.
    g_auth_failed = 0;
    g_change_amount = 0;
    // The balance has to be worked out before the cells below and the proposed amount take it
    // over.
    calculate_balance();

    set_field_cell(1, kPaymentsTable, format_number("########", g_ordernumber));
    payment_money(2, g_subtotal_order);
    payment_money(3, g_tax_order);
    payment_money(4, g_total_order);
    payment_money(5, g_totalpayments);
    payment_money(9, g_balance);
    set_field_cell(10, kPaymentsTable, order_field(31));
    set_field_cell(12, kPaymentsTable, order_field(2));
    set_field_cell(13, kPaymentsTable, order_field(30));
    payment_money(18, text_value(order_field(68)));
    payment_money(19, 0);
    payment_money(kFieldAmount, g_balance);
    set_field_cell(21, kPaymentsTable, g_array_A[kStatusTextSlot]);
    set_field_cell(95, kPaymentsTable, order_field(95));
    g_editfieldstring = ltrim(format_number(g_dollar, g_balance));

    const std::string card_mark = CFIndexGet(g_invoice_array, 363);
    // This mark asks before the card on file is used. The card command is queued and the payment
    // window is not opened on this pass.
    if (g_postorder == 1 && card_mark == "RETA") {
        setparamtext_yesno();
        if (EZCautionAlert("Credit card information is already on file",
                           "Do you want to use this card for payment?  ") == 1) {
            g_valid_creditcard_scanned = 2;
            g_cardauthorize = 0;
            queue_command(kCardSwipedCommand, 1);
        } else {
            // Without the mark, the queued check-out no longer asks and goes on to the payment
            // window.
            CFIndexSet(g_invoice_array, 363, "");
            checkout_again();
        }
        return 0;
    }
    // The g_cardauthorize test keeps a repeated check-out from queueing the card again: with the
    // flag at 1 this branch is skipped, the flag goes back to 0 and the window opens.
    if (g_postorder == 1 && card_mark == "AUTH" && g_cardauthorize == 0) {
        g_valid_creditcard_scanned = 2;
        g_cardauthorize = 1;
        queue_command(kCardSwipedCommand, 1);
        return 0;
    }
    g_cardauthorize = 0;
    g_lastpaymenttype = kPaymentCash;
    // The cells are filled by now, so the window can be drawn at once; entering the payment is
    // queued to follow when this call has returned.
    MakePaymentWindow();
    print_payment_window(kWindow);
    queue_command(kEnterPaymentCommand);
    return 0;
}

// Escape drops the payment: the window is named for closing, and the details and any gift card
// redemption are forgotten so the next payment starts without them. Return moves on one field
// while no payment request is running; otherwise the key is left unhandled.
int keypress_payment(int key) {
    if (key == 27) {
        g_windowtoclose = kPaymentDetailsWindow;
        g_paymentrequest = 0;
        wipe_payment_details();
        forget_giftcard_redemption();
        return 1;
    }
    if (key == 13 && g_paymentrequest == 0) {
        ++g_tabposition;
        // The position runs from 4 to 10 and wraps: after 10 comes 4, and a value outside the
        // range also restarts at 4.
        if (g_tabposition > 10 || g_tabposition < 4) g_tabposition = 4;
        platform::select_window(kPaymentDetailsWindow);
        if (g_lastpaymenttype >= 2 && g_lastpaymenttype <= 7)
            platform::set_keyboard_focus(kPaymentDetailsWindow, g_tabposition);
        return 1;
    }
    return 0;
}

// The window is hidden, not disposed, so its amount edit can still exist at the next check-out;
// payment() removes it there.
int HidePaymentWindow() {
    if (!platform::window_exists(kWindow)) return 0;
    g_windowopen_A[kWindow] = kWindowHidden;
    platform::hide_window(kWindow);
    return 0;
}
