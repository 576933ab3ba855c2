// Order-entry operations and state that the shell's routing uses, until the order window is
// built; their owner replaces this file with the topic's header.
#pragma once

#include "orders/customer_window.h" // ghost_window, which callers reached through here
#include "orders/order_scrolling.h" // scroll_order_up and _down, likewise
#include "orders/payment_window.h"  // print_payment_window, likewise
#include "orders/selling_window.h"  // ResizeLayout, likewise

#include <cstdint>
#include <string>

// 1 while items are being added to the order from a list.
inline int16_t g_additems_to_order = 0;
// What the next order-line redraw recomputes (2 the order date changed).
inline int16_t g_qty_change = 0;

// Closes the open combo box of the window with the choice.
int close_combo(int16_t window, const std::string& choice);
// Copies the selected order lines to the line clipboard.
int copy_line(int mode);
// Inserts the copied lines into the open order.
int paste_line(int mode);
// Cuts the selected order lines, keeping them for Undo.
int delete_line(int mode);
// Opens the previous (0) or next (1) order.
int KeyNextOrder(int direction);
// Deletes order line `line` with its companion; the lines below move up.
int delete_transaction(int32_t line);

// Sets every global above back to its value at program start.
inline void reset_order_entry() {
    g_additems_to_order = 0;
    g_qty_change = 0;
}
