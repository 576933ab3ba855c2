// Order changes that the control clicks and the line menu call, until order entry builds them;
// their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>

// The quantity chosen for the line by the line menu (change kind 1), and the discount fraction
// (change kind 3).
inline int16_t g_qty_change_selected = 0;
inline double g_discountamount = 0;

// Moves the selected lines of the open order into a new order.
int splitorder();
// Rewrites line `line` (1-200) by the pending change kind g_qty_change.
int update_transaction(int32_t line);

// Sets every global above back to its value at program start.
inline void reset_order_changes() {
    g_qty_change_selected = 0;
    g_discountamount = 0;
}
