// The TouchPad window 18: a large pad of its own under a row of eight buttons, its opening, and
// its layout-mode buttons. Pages of window 18 run from 10 to the keypad file's last page, 1000.
#pragma once

#include <cstdint>

constexpr int32_t kFirstPadWindowPage = 10;
constexpr int32_t kLastPadWindowPage = 1000; // the keypad file's last page

// The department page of the touch pad window 18 (10-1000).
inline int32_t g_department_touchpad = 0;
// 1 while the touch pad window waits for a redraw.
inline int16_t g_redraw_newtouchpadwindow = 0;
// 1 while an item is being added from the touch pad.
inline int16_t g_from_touchpad = 0;

inline int16_t g_touchpad = 0;      // touch pad shown in the order window
inline int16_t g_keypad = 0;        // keypad shown
inline int16_t g_last_tp_count = 0; // ring of recent pages: the slot of the latest (0 empty)
inline int32_t gTK = 0;             // keypad-file entry of the key open in the key editor; 0 none

// Opens window 18 "TouchPad", or brings it forward and redraws it. Result 0.
int TouchPad();
// Window 18's layout-mode buttons: 41 save, 42 store the layout and view mode, 43 revert and view
// mode, 44 lock fields; others nothing. Result 0.
int button_touchpad(int button);
// Window 18's "Next": one page on, never past the last page.
void next_pad_window_page();

// Sets every global above back to its value at program start.
inline void reset_touch_pad() {
    g_department_touchpad = 0;
    g_from_touchpad = 0;
    g_redraw_newtouchpadwindow = 0;
    g_touchpad = 0;
    g_keypad = 0;
    g_last_tp_count = 0;
    gTK = 0;
}
