// Layout-designer operations that the control handler calls, until the designer is built.
#pragma once

#include <cstdint>
#include <string>

// Performs a button of the layout palette (4300-4325).
void buttonsLayout(int button);
// Draws cell `cell` of the active tab's layer as a Code 39 barcode of `text` (empty: the cell's
// field value).
int print_a_barcode(int16_t cell, const std::string& text);
