// The payment window's tender entry: check-out (payment), the amount keyed by keys, number pad
// and quick-tender buttons, the change, and the payment-type buttons with their customer-credit
// and loyalty-points variants.
//
// Customer credit and points are never written here: a button only works out the amount used
// and remembers the change to the customer's record (g_tender_contact_*); posting applies it when
// it records the payment, under the record's lock, so a Cancel or a refusal leaves the customer
// as it was and a credit cannot be applied twice for free.
#pragma once

#include <cstdint>
#include <string>

constexpr int16_t kPaymentCustomerCredit = 12;
constexpr int16_t kPaymentLoyaltyPoints = 19;
constexpr int16_t kPaymentPinPadCard = 20;
constexpr int kAmountEdit = 99;              // the payment window's one amount edit control
constexpr int kStatusTextSlot = 621;         // field-buffer slot of the payment status text
constexpr int kTypedAmountSlot = 530;        // field-buffer slot of the amount the edit stored
constexpr double kExcessiveChange = 1000.00; // change above this is taken for a keying mistake

// 1 after a failed card authorisation: the payment-type buttons do nothing while it is set.
inline int16_t g_auth_failed = 0;
// 0 until the first pad or quick-tender key after check-out placed the amount edit.
inline int16_t g_firstpayment_key = 0;
// Card-on-file processing: authorisation under way.
inline int16_t g_cardauthorize = 0;
// The payment details window's tab position (4-10) while it is in entry mode.
inline int16_t g_tabposition = 4;
// The customer's points value or credit available, then what is left of it.
inline double g_pointvalue = 0;
// The change to the customer's record that posting applies with this payment: the contact, the
// field (81 credit, 82 points) and what is added to it (negative: used). Empty id: none.
inline std::string g_tender_contact_id;
inline int g_tender_contact_field = 0;
inline double g_tender_contact_delta = 0;
// The amount typed into the payment window before a card swipe began.
inline double g_last_payment_amount = 0;
// The text of the amount tendered.
inline std::string g_amount_tendered;
// 1 while the in-place field takes digits only.
inline int16_t g_numberonly = 0;
// 1 when posting the order prints it.
inline int16_t g_autoprint_post = 0;

// Check-out: fills and opens the payment window for the open order; 0.
int payment();
// A payment-type button (control 15, 21-45); 0.
int PaymentButton(int16_t button);
// A key of the payment window's number pad (1-14); 0.
int click_number_pad(int16_t key);
// Places the amount edit over payment field 18 or 20 with a text; 0.
int set_payment(int16_t field, const std::string& text);
// The payment amount becomes the balance due: held, shown in field 20 and in the amount edit.
void payment_amount_to_balance();
// The change of the amount keyed against what is due, drawn in payment field 19; 0.
int calculate_change();
// Keys of the payment details window 53; 1 when handled.
int keypress_payment(int key);
// Ends the payment window's amount edit (the end of a field edit of window 5): on field 20 the
// text becomes the typed amount (field-buffer slot 530), one of 13 or more characters is
// refused; on field 18 it becomes the charge and the total follows. 0.
int payment_edit_done(int16_t field);
// Hides the payment window (state 9); 0.
int HidePaymentWindow();
// A key typed into the payment window's amount edit (Return and Enter end it); 0.
int payment_window_key(int key);
// The amount text through the hundredths rule of preference 174.
std::string amount_in_hundredths(const std::string& text);

// Sets every global above back to its value at program start.
inline void reset_tender_entry() {
    g_auth_failed = 0;
    g_firstpayment_key = 0;
    g_cardauthorize = 0;
    g_tabposition = 4;
    g_pointvalue = 0;
    g_tender_contact_id = {};
    g_tender_contact_field = 0;
    g_tender_contact_delta = 0;
    g_last_payment_amount = 0;
    g_amount_tendered = {};
    g_numberonly = 0;
    g_autoprint_post = 0;
}
