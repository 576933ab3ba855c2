// Order-entry operations and state that the shell's routing uses, under the name its callers
// include.
#pragma once

#include "orders/customer_window.h" // ghost_window, which callers reached through here
#include "orders/line_clipboard.h"  // copy_line, paste_line, likewise
#include "orders/line_deletion.h"   // delete_line, delete_transaction, likewise
#include "orders/order_scrolling.h" // scroll_order_up and _down, likewise
#include "orders/order_stepping.h"  // KeyNextOrder, likewise
#include "orders/payment_window.h"  // print_payment_window, likewise
#include "orders/price_shortcuts.h" // close_combo, likewise
#include "orders/selling_window.h"  // ResizeLayout, likewise

#include <cstdint>
#include <string>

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
