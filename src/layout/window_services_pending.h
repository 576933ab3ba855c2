// Placeholders for the layout engine's window services that the shared helpers call, until they
// are built; their owner replaces this file with the topic's header.
#pragma once

#include "layout/backdrop_and_palettes.h" // backdrop, checkkeyboard, which callers reached here
#include "layout/window_closing.h"        // CloseWindow, likewise
#include "layout/window_placement.h"      // SetWindowSize, likewise
#include "platform/geometry.h"

#include <cstdint>

// 1 when the last click found a control button's cell (hit testing sets it).
inline int16_t g_controlrect_clicked = 0;
// Screen state of the layout engine that a tab switch resets.
inline int16_t g_offset_vertical = 0;       // vertical scroll offset of the order lines
inline int16_t g_control_cell_inverted = 0; // control cell drawn inverted
inline int16_t g_layout_format = 0;         // layout format of the printed form in use
inline int16_t g_print_form = 0;            // print form of the window in front

// Performs control cell `control` of the designed window in front, as if clicked.
int ClickControl(int control);
