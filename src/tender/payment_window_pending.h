// Tender operations and state that the shell's routing uses, until the payment window and the
// card processing are built; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>
#include <string>

// The amount typed into the payment window before a card swipe began.
inline double g_last_payment_amount = 0;
// The text of the amount tendered.
inline std::string g_amount_tendered;
// 1 while the in-place field takes digits only.
inline int16_t g_numberonly = 0;
// 1 when posting the order prints it.
inline int16_t g_autoprint_post = 0;

// Sets every global above back to its value at program start.
inline void reset_payment_window() {
    g_last_payment_amount = 0;
    g_amount_tendered = {};
    g_numberonly = 0;
    g_autoprint_post = 0;
}
