// Layout menu item 17, Change Color Themes: theme 1 gives the tab's layout the starter's
// standard look. Layout menu items 18 and 19: every data field (kind 0) or control button (kind 1)
// of the tab's layout takes the look of one cell: its six colour rows and its family, and for
// controls also its size and style. Geometry, attributes and labels stay. One Undo puts the layout
// back.
#pragma once

#include <cstdint>

// Gives cells 1-99 of layer `tab` (kind 0) or `tab` + 10 (kind 1), except the source and the
// window's own appearance cells, the look of `cell`. Nothing unless window and tab are 0-120
// and the cell is 1-100. Returns 0.
int set_theme_current(int window, int16_t tab, int16_t kind, int16_t cell);
// Gives the cells of layer `tab` and its control layer theme `kind` (1: the starter's look:
// fields white with dark text, buttons blue with white text, labels and window calm grey, all in
// Arial); sizes, styles, geometry and labels stay. The undo copy is taken first. Nothing for
// another theme or a window or tab outside 0-120. Returns 0.
int set_theme(int window, int16_t tab, int16_t kind);
