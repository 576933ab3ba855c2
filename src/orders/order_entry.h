// Order-entry state the shell's routing and the report window share with order entry: adding
// items from a list, and the change the next line update makes.
#pragma once

#include <cstdint>

// 1 while items are being added to the order from a list.
inline int16_t g_additems_to_order = 0;
// The change update_transaction makes next: 0 reprice, 1 quantity, 2 restamp, 3 discount,
// 4 tax code; callers set it and put it back to 0.
inline int16_t g_qty_change = 0;

// Sets every global above back to its value at program start.
inline void reset_order_entry() {
    g_additems_to_order = 0;
    g_qty_change = 0;
}
