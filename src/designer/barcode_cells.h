// Barcode cells: a data field whose entry format is the Code 39 barcode shows the current
// record's value as bars. The window drawers call print_a_barcode in place of the ordinary field
// drawing; the bars themselves are the label routines' (layout/barcodes.h).
#pragma once

#include <cstdint>
#include <string>

// Draws cell `cell` of the active tab's data layer as Code 39 bars of the cell's field value in
// the field grid (trailing blanks removed); `text` is not used. A cell whose top is below 1 draws
// nothing. In layout mode the bars' area is framed in red. Returns 0.
int print_a_barcode(int16_t cell, const std::string& text);
