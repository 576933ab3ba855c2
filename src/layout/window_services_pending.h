// Placeholders for the layout engine's window services that the shared helpers call, until they
// are built; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>

// 1 when the last click found a control button's cell (hit testing sets it).
inline int16_t g_controlrect_clicked = 0;

// Closes an open window (state 0) and clears the pending window close; result 0.
int CloseWindow(int16_t window);
// With the backdrop preference on, shows the dimmed backdrop window 69.
void backdrop();
// Works the on-screen keyboard window 39 by mode (0 show, 1 close, 2 hide, 3 show again).
void checkkeyboard(int16_t mode);
// Clears the adding state and closes the Add to Order window 19 when it is open.
void close_additemwindow();
