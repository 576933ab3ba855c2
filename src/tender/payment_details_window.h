// The payment details window 53: what a detailed payment needs before it is authorised and
// posted (the entry face: a keyed card, a cheque, coupon, EFTPOS or gift-card number), and the
// clerk's choice for a swiped card (the swiped-card face: Charge, Debit, Authorize, Retain,
// Clear, Cancel). Its buttons queue the command that carries the payment on (240, 226, 901, 225).
//
// Card data typed here (number, expiry, code, street, zip) lives in memory for the payment under
// way only and is wiped at its outcome, on Cancel and on Clear. Retain keeps no card data: the
// order and the contact keep the masked number (and the gateway's reference, when there is one).
#pragma once

#include <cstdint>

// 1 when a debit card's PIN is to be asked by the card route.
inline int16_t g_request_pin = 0;

// Builds (or rebuilds) window 53 for the request state g_paymentrequest and the payment type,
// and brings it to the front; 0. In the swiped-card state an offline station opens nothing.
int BuildwPaymentInfo();
// A click on button `button` of window 53 (Return arrives as button 1); 0.
int button_click_payment(int button);
// Wipes the card fields typed into window 53 for the payment under way.
void wipe_payment_details();

// Sets every global above back to its value at program start.
inline void reset_payment_details_window() {
    g_request_pin = 0;
}
