// Placeholder for the layout engine's services that storage calls, until drawing and printing
// are built. The layout engine replaces this file with its own headers.
#pragma once

#include "layout/backdrop_and_palettes.h" // closesheet, which callers reached through here

#include <cstdint>

// Non-zero while a printed form is being laid out.
inline int16_t g_print_layout = 0;
// The table labels print from: 1 items, 2 contacts, 3 orders.
inline int16_t g_labeldatabase = 0;

// Redraws window 1 for the active tab with the open order.
void print_window(int16_t window);
