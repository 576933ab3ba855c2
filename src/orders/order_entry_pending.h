// Order-entry operations and state that the shell's routing uses, until the order window is
// built; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>
#include <string>

// 1 while items are being added to the order from a list.
inline int16_t g_additems_to_order = 0;
// What the next order-line redraw recomputes (2 the order date changed).
inline int16_t g_qty_change = 0;

// Draws the payment window 5 from its layout.
int print_payment_window(int16_t window);
// Redraws the customer-facing order window 42.
int ghost_window(int16_t mode);
// Fits the order's item list to window 1's new size (preference 158).
int ResizeLayout();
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
// Scrolls the order lines of window 1 one line up.
int scroll_order_up();
// Scrolls the order lines of window 1 one line down.
int scroll_order_down();
// Deletes order line `line` with its companion; the lines below move up.
int delete_transaction(int32_t line);

// Sets every global above back to its value at program start.
inline void reset_order_entry() {
    g_additems_to_order = 0;
    g_qty_change = 0;
}
