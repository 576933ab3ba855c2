// Layout-mode dragging: a press in layout mode picks a cell and moves or resizes it live, or draws
// a selection marquee; the hover shows which handle a press would take.
#pragma once


#include <cstdint>

// 1 for a left- or right-edge resize (the bottom stays).
inline int16_t g_sideways = 0;

// The press on `cell` (0 none: a marquee) of `layer`, tracked until the button is released.
// Returns 0.
int drag_layout_cell(int cell, int layer, bool control);
// The layout-mode hover cursor for the cell under the pointer at (h, v); false when no handle or
// cell zone was taken.
bool layout_hover_cursor(int cell, int layer, int window, int h, int v);

// Sets every global above back to its value at program start.
inline void reset_layout_dragging() {
    g_sideways = 0;
}
