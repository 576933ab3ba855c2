// The order window redraw: print_window, the one routine through which every change to the open
// order reaches the selling window (window 1, tabs 3 order, 6 home, 9 seating).
//
// Besides drawing it keeps the order's derived fields current (status code, order number text,
// company block, change, order type, last-change stamp), mirrors the order fields into the
// invoice list (entries 201-300), drives the customer-facing window, files a new order once and
// arms the autosave. Those steps run the same with any layout, also an empty one and offscreen:
// a database without layouts draws nothing and still files its orders.
//
// The steps run in a fixed order; a guard (first log-on, window 1 closed, an open combo box, the
// seating tab without table service, an in-cell edit, an order not authenticated) ends the call
// at once and leaves the one-shot flags set. Every call that passes the guards consumes them:
// g_itemjustadded, g_suppresslist, g_showtouchpadonly, g_kit_item, g_updatewindow,
// g_line_just_written and gWR.
// The filing invariant: a new order (g_save_new_order 1) is filed and listed by the first redraw
// that finds it open, exactly once; later redraws only arm gSaveOrderTick.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>

// Ticks between a redraw of a filed open order and its autosave.
constexpr uint32_t kAutosaveTicks = 120;

// The order number at the last click on an order line; selections of another order are cleared.
inline int32_t g_lastselected_order = 0;
// 1: the home tab shows the change due of the last sale.
inline int16_t g_displaychange = 1;
// A line marked selected by the next redraw (the line a custom split chose), 0 none.
inline int16_t g_customsplit_amount = 0;
// Cleared by every redraw of the order tab.
inline int16_t g_blockread = 0;
// The order number as the last redraw showed it.
inline int32_t g_order_number = 0;
// 1 while a kit's lines are being added (the next redraw clears it).
inline int16_t g_kit_item = 0;
// 1: the redraw queues the quick item entry (command 603).
inline int16_t gQuickAdd = 0;
// 1: a line was just written; the next redraw may draw only what it changed (the redraw clears
// it).
inline int16_t g_line_just_written = 0;

// Redraws window `window` (as a rule 1) for the active tab gAT. Result 0.
int print_window(int16_t window);
// Whether the last redraw of the selling window was limited to what a written line changed.
bool last_redraw_limited();

// Sets every global above back to its value at program start.
inline void reset_order_window_redraw() {
    g_lastselected_order = 0;
    g_displaychange = 1;
    g_customsplit_amount = 0;
    g_blockread = 0;
    g_order_number = 0;
    g_kit_item = 0;
    gQuickAdd = 0;
    g_line_just_written = 0;
}
