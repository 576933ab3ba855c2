// Capture of the payment details window's entry face: the typed details are read into the card
// fields of the payment and checked for the payment type; an in-house gift card is looked up and
// its redemption prepared.
//
// A redemption is checked here against the card's balance, but nothing is written: post_sale
// checks the balance again under the card's lock, holds it with its commit and debits the card as
// one of its posting effects (posting.cpp). A refused, cancelled or offline payment leaves the
// card as it was.
#pragma once

#include <string>

// The gift-card redemption prepared for the payment under way (empty number: none).
inline std::string g_giftcard_redeem_number;
inline double g_giftcard_redeem_amount = 0;

// Reads and checks window 53's fields for the payment type: 0 pass, 1 fail (the window stays
// open, the clerk told why). Passes at once in the swiped-card state. Marks the order changed.
int get_payment_button();
// Whether a gift-card number holds only 1-28 letters, digits or "-".
bool gift_card_number_valid(const std::string& number);
// Forgets the prepared redemption (its number wiped).
void forget_giftcard_redemption();
// The gift card record's change for a redemption of `amount` from card `number` by the open
// order (order date, contact, invoice, file name): balance, count, monthly history and the line.
struct SharedEffect;
SharedEffect giftcard_redemption_effect(const std::string& number, double amount);

// Sets every global above back to its value at program start.
inline void reset_payment_capture() {
    g_giftcard_redeem_number = {};
    g_giftcard_redeem_amount = 0;
}
