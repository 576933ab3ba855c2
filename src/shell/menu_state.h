// Menu and button state: which items are enabled, checked and how they are titled for the
// window in front, its tab, layout and edit mode, the open order and the cash-drawer session.
//
// The rules are fixed tables: nothing is computed from the menus themselves, and every call
// recomputes from the inputs. Items a path does not name keep what an earlier call or another
// topic gave them (the View Mode and Layout Mode checks, for one).
#pragma once

#include <cstdint>

// The general window code used after layouts are saved, when no particular window applies.
constexpr int16_t kAnyWindow = 23454;

// The window the menus were last computed for.
inline int16_t g_last_window_menu = 0;

// Recomputes the menu states for window w. Returns 0.
int update_menu(int16_t w);
// Recomputes the floating toolbar's buttons and the edit items of the window toolbars. Returns 0.
int update_buttons(int16_t w);
// Button b (9000-9099) of the floating toolbar, when shown on the open window 41: state 0
// disables it, 3 and 4 leave it, any other state enables it. Returns 0.
int buttontext(int16_t b, int16_t state);
// Cut, Copy and Paste on. Returns 0.
int seteditmenu();
// The eight print forms of the Layout menu on. Returns 0.
int setmenu100();
// Undo back to its plain title, off. Returns 0.
int handlemenu_undo();

// Sets every global above back to its value at program start.
inline void reset_menu_state() {
    g_last_window_menu = 0;
}
