// Order totals and taxes: the money figures of the open order (subtotal, the two taxes, the
// charges, total, savings, paid and balance), written into the order fields that the windows,
// the receipt and posting read.
//
// Rules of the figures:
//   1. Each tax is computed once, on its summed base, and rounded once (two lines of 1.00 at
//      7.5 % owe 0.15, not 2 x 0.08).
//   2. Every rounding goes through the money helpers (ties to the even neighbour, on the decimal
//      value the arithmetic denotes).
//   3. A posted order is never retotalled: only its balance follows the amount paid.
//   4. Tax-inclusive modes (1 and 3) never add tax on top of a price that already holds it: the
//      total is the subtotal and the charges; tax 1 is the share of it that is tax.
#pragma once

#include <cstdint>
#include <string>

// Running figures of the last totalling (the subtotal, taxes, total and balance themselves live
// with the tender state in common/tender_state.h).
inline double g_tax_order = 0;        // the tax added to the total (order field 70)
inline double g_totalpayments = 0;    // paid so far (invoice-list entry 302)
inline double g_savings = 0;          // saved against regular prices
inline int32_t g_persons = 0;         // present lines whose item id is "="
inline int32_t g_readordernumber = 0; // the order last totalled (the next/previous keys step)
inline double g_points_total = 0;     // loyalty points earned by the posted order

// Recomputes every figure from the open order and writes the order fields; 0.
int total_the_order();
// Paid from invoice-list entry 302, balance = total less paid, rounded; 0.
int calculate_balance();
// Writes order field `field` (grid and invoice list): mode 1 the value in the money mask, 2 in
// "###########", 3 the text as it is; other modes nothing. 0.
int set_field(int16_t field, int16_t mode, const std::string& text, double value);
// After the charge of the payment window (field 18) was edited: total and balance again, and
// the payment fields; 0.
int update_paymentamount();

// Sets every global above back to its value at program start.
inline void reset_order_totals() {
    g_tax_order = 0;
    g_totalpayments = 0;
    g_savings = 0;
    g_persons = 0;
    g_readordernumber = 0;
    g_points_total = 0;
}
