// Placeholder for the layout engine's services that storage calls, until drawing and printing
// are built. The layout engine replaces this file with its own headers.
#pragma once

#include "common/design_state.h"

#include "layout/backdrop_and_palettes.h" // closesheet, which callers reached through here

#include "orders/order_window_redraw.h" // print_window, which callers reached through here
