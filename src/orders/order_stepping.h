// Stepping through the order list one order back or forward (the arrow keys, the scroll
// buttons held down). The cursor is g_lastselected_index over the order list rows 1 to
// DBCount(3); each step files the open order when it changed and opens the row's order from the
// active orders.
#pragma once

#include <cstdint>

// 1: the next step also puts the order folder back to the active orders.
inline int16_t g_post_reset = 0;

// Opens the previous (0) or next (1) order of the list; stepping forward onto the last row opens
// it, and "Last Order in List" is shown once there. The result of opening the order (0 found),
// or 0 after a notice.
int KeyNextOrder(int direction);

// Sets every global above back to its value at program start.
inline void reset_order_stepping() {
    g_post_reset = 0;
}
