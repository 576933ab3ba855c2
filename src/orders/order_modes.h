// Sales and purchase modes: switching the selling window between sales orders and purchase
// orders, and back to the order last shown in each mode.
//
// The mode (gSM, 0 sales, 1 purchases) decides the order file prefix, the counter, the walk-in
// account, the invoice prefix and offset, the order table's field names, the order type and
// whether lines are priced by level or at cost. A switch first files an open order with unsaved
// changes, so that nothing is lost when the other mode's order replaces it.
#pragma once

#include <cstdint>

// 1 while the window shows purchase orders, 0 for sales.
inline int16_t gSMscreen = 0;
// The number of the order last shown in each mode.
inline int32_t g_last_sales_order = 0;
inline int32_t g_last_po_order = 0;
// The sales order folder remembered across a switch (0: none).
inline int16_t g_salesopen = 0;
// 1 while window refreshes are held back.
inline int16_t g_block_refresh = 0;

// Result 0.
int switch_to_purchasing();
int switch_to_sales();

// Sets every global above back to its value at program start.
inline void reset_order_modes() {
    gSMscreen = 0;
    g_last_sales_order = 0;
    g_last_po_order = 0;
    g_salesopen = 0;
    g_block_refresh = 0;
}
