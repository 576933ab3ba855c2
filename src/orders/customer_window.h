// The customer-facing order window (window 42, "Order"): repeats the open sale for the customer
// in a layout of its own (layers 7 and 17 from record 3 of "DB Layout2").
//
// It goes on a screen of its own when the desktop has one; a place stored on a screen that still
// exists is kept. Before each draw the order's fields (table 3) are copied into table 7, so the
// customer layout shows order fields by their numbers. Nothing here acts on a click.
#pragma once

#include <cstdint>

// Opens window 42 when it is not open, then draws it for `layer` (callers pass 7). Result 0.
int ghost_window(int16_t layer);
// Draws window 42 for layout layer `layer` and its controls on `layer` + 10. Result 0.
int print_ghost_window(int16_t layer);
// Opens window 42 on the first screen that does not hold window 1; nothing with one screen.
int open_customer_window_on_second_screen();
