// Placeholder for the layout engine's services that storage calls, until drawing and printing
// are built. The layout engine replaces this file with its own headers.
#pragma once

#include "common/design_state.h"

#include "layout/backdrop_and_palettes.h" // closesheet, which callers reached through here

#include <cstdint>

// Redraws window 1 for the active tab with the open order.
void print_window(int16_t window);
