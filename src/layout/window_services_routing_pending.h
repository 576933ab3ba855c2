// Layout-engine window services that the shell's routing calls, until they are built; their
// owner replaces this file with the topic's header.
#pragma once

#include "layout/window_closing.h" // win_pos, window_position

#include <cstdint>

// The cell shown inverted while a press on it waits for its release; 0 none.
inline int16_t g_cell_inverted = 0;
// 1 while a layout is being scaled.
inline int16_t gAdjustSize = 0;

// Opens layout cell g_lastcell of the front window for typing.
int ClickEdit(int16_t mode);
// Scales the layout of a layer to a percentage.
int adjust_size(int16_t kind, int16_t layer, int16_t percent);
// Re-applies the cell bindings of the active tab's layers.
int BindAll();
// Switches the pane of a tab control.
int HandleTabs(int control);
