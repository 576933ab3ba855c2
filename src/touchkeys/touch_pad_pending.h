// Touch-pad operations and state that the shell's routing uses, until the touch keys and the
// on-screen keyboards are built; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>

// The department page of the touch pad window 18 (10-20).
inline int16_t g_department_touchpad = 0;
// 1 while the touch pad window waits for a redraw.
inline int16_t g_redraw_newtouchpadwindow = 0;
// The on-screen keyboard in use: 0 alphabetic, 1 numeric.
inline int16_t g_keyboard_type = 0;
// 1 while an item is being added from the touch pad.
inline int16_t g_from_touchpad = 0;

// Performs a key of the touch pad window 18.
int button_touchpad(int button);
// Types a key of the on-screen keyboard.
int onscreen_keyboard(int button, int shift);
// Shows floating palette window `window` (39: the on-screen keyboard) beside the active window.
int FloatingWindow(int window);

// Sets every global above back to its value at program start.
inline void reset_touch_pad() {
    g_department_touchpad = 0;
    g_from_touchpad = 0;
    g_redraw_newtouchpadwindow = 0;
    g_keyboard_type = 0;
}
