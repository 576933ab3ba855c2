// Layout-engine window services that the shell's routing calls, until they are built; their
// owner replaces this file with the topic's header.
#pragma once

#include "layout/backdrop_and_palettes.h" // HandleTabs, which callers reached through this file
#include "layout/layout_scaling.h"        // adjust_size, likewise
#include "layout/order_line_clicks.h"     // ClickEdit, likewise
#include "layout/window_closing.h"        // win_pos, window_position
#include "layout/window_placement.h"      // BindAll

#include <cstdint>

// The cell shown inverted while a press on it waits for its release; 0 none.
inline int16_t g_cell_inverted = 0;
// 1 while a layout is being scaled.
inline int16_t gAdjustSize = 0;

// Sets every global above back to its value at program start.
inline void reset_window_services_routing() {
    g_cell_inverted = 0;
    gAdjustSize = 0;
}
