// Placeholder for the order window's line state that a tab switch resets, until order entry is
// built.
#pragma once

#include <cstdint>

// First order line shown at the right of the order window.
inline int16_t g_right_invoice = 0;

// Sets every global above back to its value at program start.
inline void reset_line_editing() {
    g_right_invoice = 0;
}
