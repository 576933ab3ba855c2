// Card-processing state: the last payment type chosen, a gift card sale under way, whether the
// network is reachable and the gateway request waiting to be sent.
#pragma once

#include <cstdint>

// Payment type of the last tender chosen (2-7 the card types).
inline int16_t g_lastpaymenttype = 0;
// 1 while a gift card is being sold in window 19.
inline int16_t g_gift_card_sale = 0;
// 1 when the Internet check found the network reachable.
inline int16_t gOnline = 0;
// The card gateway request waiting to be sent (0: none); the internet check drops it.
inline int16_t gProcessRequest = 0;

// Sets every global above back to its value at program start.
inline void reset_card_processing() {
    g_lastpaymenttype = 0;
    g_gift_card_sale = 0;
    gOnline = 0;
    gProcessRequest = 0;
}
