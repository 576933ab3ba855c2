// A cell's label, and the three drawers that put a single value into a rectangle of the
// caller's choosing.
//
// The label is the cell's caption from the label table, drawn in the look of the layer's label
// style cell (74) beside, above or inside the field by the cell's field kind, placed by gLr (the
// field as it was drawn). On screen labels go through the theme text box, on paper (gAA = 0)
// through the plain text box. Labels of layers above 110 do not exist and read empty.
#pragma once

#include <cstdint>
#include <string>

// Draws the label of cell `cell` on layer `layer` by gLr.
void print_label(int16_t cell, int16_t layer);
// Draws `text` into gRect in the look of (cell, layer); no label.
void print_onefield(int16_t cell, int16_t layer, const std::string& text);
// Draws the field grid's value (cell, layer) into gRect with its number format, then its label;
// `align` is used when the cell's alignment is 0.
void print_one_field(int16_t cell, int16_t align, int16_t layer);
// Draws a text into gRect in the current font and colours (wrapped on paper, theme text on screen).
void print_here(const std::string& text);
