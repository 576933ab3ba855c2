// The program's own surfaces and the small closing routines of numbered windows.
//
// A counter station shows the program over a desktop window (70) that covers the screen below
// the menu bar, and a half-transparent backdrop (69) that dims everything behind a dialog; the
// on-screen keyboard (39) floats over both. This topic builds, shows and hides those surfaces,
// closes the floating palettes, the progress sheet and the Add to Order window, and switches tab
// panes. Each keeps the window state table g_windowopen_A (0 closed, 1 open, 9 hidden) in step
// with the platform's windows. All return 0.
#pragma once

#include <cstdint>

// Builds and shows the desktop window 70 (preference 141) when it is not open.
int DesktopWindow();
// With preference 171, shows the dimming backdrop 69: again when hidden, built when closed.
int backdrop();
// Hides the backdrop when it is shown, and then closes an open on-screen keyboard.
int check_backdrop();
// Works the on-screen keyboard 39: 0 show (opening it by command 275 when closed), 1 close,
// 2 hide, 3 show again; preference 32 must be on to show it.
int checkkeyboard(int16_t mode);
// Closes window 39 when `window` is it and it is open; the Edit menu's Undo is reset either way.
int close_palette(int32_t window);
// Closes the progress sheet 121 when it is open.
int closesheet();
// Hides the font panel and closes the floating palettes 68, 17, 34, 56 and 66.
int close_all_floats();
// Closes the Add to Order window 19 when it is open: the adding state is cleared, the keyboard
// closed, the next quantity set back to 1 and the selling window redrawn.
int close_additemwindow();
// Shows only pane `value` of tab control `control` of the front window; panes 1-3 are recorded as
// the active report tab.
int HandleTabs(int control);
// Brings the program, with all its windows, to the front.
int BringAllWindowsForward();
