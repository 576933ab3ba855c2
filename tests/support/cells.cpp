/*
 * Stores a cell's rectangle as top, left, bottom and right in slots 0-3 of the cell table, and its
 * colours in six slots of the colour table.
 */
#include "support/cells.h"

#include "storage/cell_tables.h"

void place_cell(int cell, int layer, const platform::Rect& r, platform::RGBColor back,
                platform::RGBColor text) {
    cell_at(cell, 0, layer) = r.top;
    cell_at(cell, 1, layer) = r.left;
    cell_at(cell, 2, layer) = r.bottom;
    cell_at(cell, 3, layer) = r.right;
    const platform::RGBColor parts[2] = {back, text};
    // Back takes colour slots 0-2 and text 3-5.
    for (int p = 0; p < 2; ++p) {
        color_at(cell, p * 3 + 0, layer) = parts[p].red;
        color_at(cell, p * 3 + 1, layer) = parts[p].green;
        color_at(cell, p * 3 + 2, layer) = parts[p].blue;
    }
}
