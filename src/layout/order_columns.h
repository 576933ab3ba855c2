// The order lines' columns: the repeat area (cell 80 of a data layer) placed where cell 79 of the
// command layer says, and the column cells 40-57 packed side by side to its right in the order of
// their left edges, each keeping its width. The column list g_list_row_A (layout_state.h) is what
// the line painter and the line hit test read.
#pragma once

#include <cstdint>

// Places the repeat area and the columns of data layer `layer` and rebuilds the column list.
void AdjustOrderColumns(int16_t layer);
