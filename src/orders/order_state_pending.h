// Order-entry state the shell reads before order entry is built.
#pragma once

#include <cstdint>

inline int16_t gSM = 0;                  // selling mode: 0 sales, 1 purchases, 11 receiving
inline int16_t g_orderstatus = 0;        // the order on screen: 1 active, 2 posted, 0 other
inline int16_t g_update_order = 0;       // non-zero while the open order has unsaved changes
inline int16_t g_select_newcustomer = 0; // non-zero while a contact is chosen for the order
inline int16_t g_snapback_item = 0;      // non-zero when there is an item to snap back to
inline int16_t g_restore_record = 0;     // non-zero when a deleted record can be restored
inline int16_t g_invoice_print_form = 1; // the chosen print form 1-8
inline int16_t g_so_print_layout = 1;    // the print form a bad choice falls back to
inline int16_t g_showtouchpadonly = 0;   // 1: the next redraw draws only the touch-pad fields
inline int16_t g_itemjustadded = 0;      // 1: the next redraw skips the control layer
