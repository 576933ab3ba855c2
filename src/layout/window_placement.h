// Window rectangles, the usable screen area, and the rectangles of layout cells.
//
// One rectangle per window number is kept in memory (g_windowrect_A) and in the window-rectangle
// layers 0 and 120 of the layout cell tables, so that it travels with the layout: a window opens
// where it was last left (win_pos records it, SetWindowSize fits it to a screen). The same cell
// tables hold the rectangles of every designed cell; cells anchored to the right edge of their
// window keep their distance from it.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>

// Saved rectangle of each window number 0-200: top, left, bottom, right in screen pixels.
inline std::array<std::array<int16_t, 4>, 201> g_windowrect_A{};
// The usable area of the main screen (below the menu bar): top, left, bottom, right.
inline std::array<int16_t, 4> g_bounds{};
// The main screen's width and height in pixels.
inline int16_t g_screen_width = 0;
inline int16_t g_screen_height = 0;

// Fills g_bounds, g_screen_width and g_screen_height; nothing when there is no screen. Returns 0.
int screen_dimensions();

// The rectangle to open window `window` (0-200) at, into `rect`: its saved rectangle (the
// default size at the top left for one never saved), sized and centred by `mode` (0 as saved,
// 1 fixed default size, 2 centred with preference 45, 3 centred, 4 centred at the default size)
// and pulled onto the screen that holds most of it (the main screen for none, and always for the
// backdrop, the desktop window and the selling window). Returns 0.
int SetWindowSize(int mode, int window, platform::Rect& rect, int defaultHeight, int defaultWidth);

// Rows 0-3 of a cell (top, left, bottom, right) into `rect`. Returns 0.
int RectCell(int cell, int layer, platform::Rect& rect);
// Copies rows 0-3 of one cell to another, on any layers. Returns 0.
int copyCell(int fromCell, int toCell, int fromLayer, int toLayer);
// Re-records the distance of an anchored cell from the current window's right edge (a grid
// column or an unanchored cell is left alone). Returns 0.
int CheckBinding(int cell, int layer);
// CheckBinding for cells 1-100 of the active tab's data and control layers. Returns 0.
int BindAll();

// Sets every global above back to its value at program start.
inline void reset_window_placement() {
    g_windowrect_A = {};
    g_bounds = {};
    g_screen_width = 0;
    g_screen_height = 0;
}
