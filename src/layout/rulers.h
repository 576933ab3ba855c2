// The rulers of the document window: a blue ruler along the top (and, for labels, the left
// side) in points or, for metric regions, in millimetre steps, and for labels the frame of the
// label page's area. The page area is left in t1, l1, b1, r1 (layout_state.h).
#pragma once

#include <cstdint>

// Draws the rulers for document kind `kind` (1 printed form, 3 label, others such as 4 report)
// into the current window and sets g_print_layout and the page area.
void draw_rulers(int16_t kind);
