// Layout-designer operations that the shell's button and key routing calls, until the designer
// is built; their owner replaces this file with the topic's header.
#pragma once

#include "designer/help_tags.h" // convert_button, which callers reached through here
#include "layout/label_setup.h" // labelPrintButtons

#include <cstdint>

// The font chosen in the layout palette.
inline int16_t g_fontselected = 0;
// The cell action chosen in the layout palette.
inline int16_t g_actionselected = 0;
// 1 when a palette action asks for the window to be redrawn.
inline int16_t g_updatewindow = 0;

// Sets every global above back to its value at program start.
inline void reset_designer_buttons() {
    g_fontselected = 0;
    g_actionselected = 0;
    g_updatewindow = 0;
}
