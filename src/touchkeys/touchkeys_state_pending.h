// Touch-key state the shell reads before the touch keys are built.
#pragma once

#include <cstdint>

// Above 0 while a touch key is being assigned or edited.
inline int16_t g_assign_keypad = 0;

// Sets every global above back to its value at program start.
inline void reset_touchkeys_state() {
    g_assign_keypad = 0;
}
