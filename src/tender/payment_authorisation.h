// The payment step after the payment details window (commands 240 and 226): a payment that
// needs a card authorisation goes to the card route; the tenders that never go online (EFTPOS,
// cheques, coupons, gift cards, other types, and every type while card processing, preference
// 33, is off) are accepted without one and posted. A refusal empties the card data and tells the
// clerk.
#pragma once

// The card payment step: the internet check (card route only), the overtender check, then the
// authorisation; leaves g_auth_failed 0 when the payment may be posted. 0.
int process_payment_cc();
// Runs process_payment_cc and posts the payment or reports the refusal; the typed card details
// are wiped at the outcome. 0.
int handle_credit_window();
// True when the payment type goes through the card route (card types 2-7 and 20 with card
// processing on).
bool payment_goes_online(int type);
