// The release of a press, and the field tab order assigned by clicking.
//
// A control acts when the button comes up on it: the main loop calls handle_mouse_up on its first
// pass after the release of a recorded press. Only a control pressed during this press runs (the
// rectangle of an earlier press never runs anything), and the pressed state is cleared at every
// release.
//
// Tab order: while g_assign_field_order names a layer, each release numbers the data field last
// clicked (row 5 of g_font_A: 1, 2, 3 ... in click order) and marks the layer (row 5 of cell 0 of
// g_wfield_A = 9999). Layout menu item 11 starts the assignment (after a Yes) and ends it, writing
// the layer's layout records.
#pragma once

#include <cstdint>

// The last number given while assigning the tab order, and the cell it was given to.
inline int16_t g_incfield = 0;
inline int16_t g_lastassigned = 0;
// 1 when the last release was inside the pressed control's rectangle.
inline int16_t g_point = 0;

// The mark of a layer whose tab order was assigned.
constexpr int16_t kTabOrderMark = 9999;

// The release of a recorded press. Returns 0.
int handle_mouse_up();
// Layout menu item 11: starts or ends the assignment of the field tab order. Returns 0.
int set_field_tab_order();

// Sets every global above back to its value at program start.
inline void reset_mouse_release() {
    g_incfield = 0;
    g_lastassigned = 0;
    g_point = 0;
}
