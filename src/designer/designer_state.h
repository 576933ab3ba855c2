// Layout-designer state the layout engine and the shell read: locked cells, the field tab order
// being assigned, outlines and the cell being resized.
#pragma once

#include <cstdint>

inline int8_t gLockFields = 0;           // 1 while layout cells are locked
inline int16_t g_assign_field_order = 0; // non-zero while the field tab order is assigned
inline int16_t gOutineLayout = 0;        // 1: layout mode outlines every cell in red
inline int16_t g_resized = 0;            // 1 while the last clicked cell is being resized

// Sets every global above back to its value at program start.
inline void reset_designer_state() {
    gLockFields = 0;
    g_assign_field_order = 0;
    gOutineLayout = 0;
    g_resized = 0;
}
