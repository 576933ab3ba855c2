// Window rectangles and the usable screen area.
//
// One rectangle per window number is kept in memory (g_windowrect_A) and in the window-rectangle
// layers 0 and 120 of the layout cell tables, so that it travels with the layout.
#pragma once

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
