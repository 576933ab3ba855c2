// The print code's services that the order windows call, until the printing of forms builds them.
#pragma once

#include <cstdint>

// Whether order line `line` belongs on the form being printed: 0 it does, 1 it is left out.
int16_t filter_printline(int16_t line);
// Draws cell `cell` of layer `layer` as a Code 39 barcode of its field's value.
int printer_a_barcode(int16_t cell, int16_t layer);
