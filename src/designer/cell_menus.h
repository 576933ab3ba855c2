// The cell menu (110 in a cell's context menu, 1110 in the palette; Edit's Copy, Paste and
// Delete in layout mode): the copied cell and pasting its look, aligning the selection to the
// rubber band, deleting cells and the right-edge anchor.
//
// The copied cell is a number only (g_copy_this_cell): a paste reads that cell's rows as they
// are then, on the layer the paste works on. The anchor is g_cell_A row 5 (1 anchored) with the
// distance from the window's right edge in g_font_A row 5.
#pragma once

#include <cstdint>

// Carries out cell-menu item `action` on g_lastcell (and the selection) of `layer`. Returns 0.
int Menuchange_cell(int action, int layer);
// Command (110, item): the clicked cell's layer, the item kept as the last cell action.
void cell_menu_command(int16_t item);
