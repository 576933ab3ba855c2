// Order-entry operations and state the shell uses before the order window is built.
#pragma once

#include <cstdint>
#include <string>

#include "common/notices.h"
#include "common/open_order.h"

// Line-change mode of window 19 (0 adding, 1 quantity, 2 price, 11 promo code, ...).
inline int16_t g_trans_type_edit = 0;
// The Add to Order window's entry state: the item picked from its small list, its short entry
// form, and a return to the selling window when it closes.
inline int16_t g_smallbrowser_item = 0;
inline int16_t g_smallentry = 0;
inline int16_t g_return_to_main = 0;

// Sets the opacity of the message window 163; 0 or less closes it.
int fadewindow(double alpha);
// Key handler of the Add to Order window 19.
int keypress_add_item(int key);
// Opens the Add to Order window 19.
int enter_itemtosell();
// Loads the current item into the Add to Order window 19.
int request_information();

// Sets every global above back to its value at program start.
inline void reset_order_window() {
    g_trans_type_edit = 0;
    g_smallbrowser_item = 0;
    g_smallentry = 0;
    g_return_to_main = 0;
}
