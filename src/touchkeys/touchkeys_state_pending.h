// Touch-key state the shell and the order windows read before the touch keys are built.
#pragma once

#include <cstdint>

// Above 0 while a touch key is being assigned or edited.
inline int16_t g_assign_keypad = 0;
// The touch-key page of the order tab.
inline int16_t gOrderkeypad_page = 0;
// The window that shows the touch keys: 1 the selling window, 18 the touch pad window.
inline int16_t gTKWindow = 1;
// Rows and columns of the order tab's pad.
inline int16_t gTKrow = 1;
inline int16_t gTKcol = 1;
// The cell of the pad's "back" arrow; the "forward" arrow is the next cell.
inline int16_t gTKLastArrow = 0;
// 1 after the pad paged back, so that the touch that started it sells nothing.
inline int8_t gDontAdd = 0;

// Sets every global above back to its value at program start.
inline void reset_touchkeys_state() {
    g_assign_keypad = 0;
    gOrderkeypad_page = 0;
    gTKWindow = 1;
    gTKrow = 1;
    gTKcol = 1;
    gTKLastArrow = 0;
    gDontAdd = 0;
}
