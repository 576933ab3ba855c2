// Closing a numbered window and remembering where it stood.
//
// A window's open state (g_windowopen_A) and its platform window go away together here, so the
// table never claims a window that is gone. Positions are kept per window number up to 120 in the
// live-bounds layer 120 of the cell tables and in g_windowrect_A, so a window reopens where it
// was left.
#pragma once

#include "common/tab_numbers.h"

#include <cstdint>

// Closes window `window` (0..3332) when its open state is not 0: the platform window goes, the
// state becomes 0 and a pending deferred close is cleared. A closed window is left alone.
// Result 0.
int CloseWindow(int16_t window);
// Records the content bounds of an open window numbered up to 120 in g_windowrect_A and the
// window-rectangle layers 0 and 120; windows above 120 are ignored. Then, open or not, the card
// windows that exist keep their content bounds in the application preferences: the Transactions
// window under "Transaction List Bounds", the card gateway window under "Bounds".
int win_pos(int16_t window);
// win_pos for an open window 1..3332.
int window_position(int16_t window);
