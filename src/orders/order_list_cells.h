// One cell of one row of the order lines area, and the band of column headings above the rows
// with the grid lines and the list's border.
//
// Both draw from the geometry that print_grid_calcsize left (order_lines_area.h) and from the
// designed attributes of the column cells 40-57 and the row template cell 80, so the look of
// every column (font, colours, alignment, number format, box) belongs to the layout.
#pragma once

#include <cstdint>
#include <string>

// The red of a selected row.
constexpr uint16_t kSelectedRed = 65535;

// Draws `text` in column `cell` (40-57; 80 the line number) of display row `row` (1 = the first
// visible row) of data layer `layer`, highlighted when `selected` is 1.
void print_list(int16_t cell, int16_t layer, int16_t row, const std::string& text,
                int16_t selected);
// Where a printed description of data layer `layer` goes on to a second row: the length of the
// part that fits its column, broken at a space where there is one; 0 when it fits whole.
size_t description_wrap(int16_t layer, const std::string& text);
// Draws the column headings, the grid lines and the list's border of data layer `layer`.
void print_grid_title(int16_t layer);
