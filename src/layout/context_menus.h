// Context menus of windows, cells and order lines.
//
// HandleContextMenu chooses the menu by what the click hit (the window, a data field, a control,
// a touch key, or an order line and its column), shows it at the click point and carries out the
// choice, mostly by queueing a command. g_block_contextual (hit_testing.h) lets a column click
// that already opened the line menu keep the same press from opening a second one.
#pragma once

#include <cstdint>

// The cell whose touch pad "Change TouchPad" changes.
inline int16_t g_touchstore = 0;

// Shows the context menu of window `window` at the click point and carries out the choice.
// Returns 0.
int HandleContextMenu(int window);

// Sets every global above back to its value at program start.
inline void reset_context_menus() {
    g_touchstore = 0;
}
