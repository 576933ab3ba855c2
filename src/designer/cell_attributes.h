// Cell attributes in layout mode: field kind, entry format, grid column, corner shape, box style
// and frame, set from the attribute menu (105 in a cell's context menu, 1105 in the palette).
//
// Values, cell c on layer L:
//   g_wfield_A row 0  field kind: 0 ordinary, 6 hidden outside layout mode, others kept only
//              row 1  shape: 0 square, 4 rounded corners
//              row 2  alignment: 0 default, 1 left, 2 centre, 3 right
//              row 3  entry format: 0/1/7 text, 2 picture, 3 money, 4 whole number, 5/6/9 touch
//                     key, 8 barcode, 100 label only
//              row 4  box style: 0 painted background, 10 none, 11-15 drawn boxes
//              row 5  frame: 0 none, 4 a frame line
//   g_font_A   row 3  1 when the cell is a grid column of the line list
#pragma once

#include <cstdint>

// Applies attribute menu item `item` to g_lastcell (or the selection) on `layer`, then asks for
// the redraw. Returns 0.
int menu_attributes(int16_t item, int16_t layer);
