// What the layout palette last chose: the font, the cell action and whether the window wants
// redrawing. The shell's button and key routing reads them.
#pragma once

#include <cstdint>

// The font chosen in the layout palette.
inline int16_t g_fontselected = 0;
// The cell action chosen in the layout palette.
inline int16_t g_actionselected = 0;
// 1 when a palette action asks for the window to be redrawn.
inline int16_t g_updatewindow = 0;

// Sets every global above back to its value at program start.
inline void reset_palette_choices() {
    g_fontselected = 0;
    g_actionselected = 0;
    g_updatewindow = 0;
}
