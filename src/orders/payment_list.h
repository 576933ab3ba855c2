// The payment list and the card-holder signature block that follow the order lines on the
// selling window, the customer-facing window and printed orders.
//
// The payment list writes one line per payment of the open order (invoice-list entries 311-322)
// into the designed cell 92, stacked downwards by the cell's height; the signature block draws
// the "X" line and the acknowledgement in cell 93 when the order was paid or pre-authorised by
// card. Payment texts never show more than the last four digits of a card number.
#pragma once

#include <cstdint>

// 1 once the signature block was drawn for a printout; cleared after it.
inline int16_t g_print_ccinfo = 0;
// The kind of sale being made (2000: no signature block).
inline int16_t gMPsaleType = 0;

// Draws the payment lines of layer `layer` from y = `top`.
int print_payment_list(int16_t layer, int16_t top);
// Draws the signature block of layer `layer`; `top` is what the default positions count from.
int print_signature(int16_t layer, int16_t top);

// Sets every global above back to its value at program start.
inline void reset_payment_list() {
    g_print_ccinfo = 0;
    gMPsaleType = 0;
}
