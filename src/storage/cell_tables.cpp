/*
 * Turns a cell, row and layer into a reference into a flat table, each accessor supplying its
 * table and row count.
 */
#include "storage/cell_tables.h"

namespace {

bool in_range(int cell, int row, int rows, int layer) {
    return cell >= 0 && cell < kLayoutCells && row >= 0 && row < rows && layer >= 0 &&
           layer < kLayoutLayers;
}

// Layers vary fastest: cell 2, row 1, layer 3 of a six-row table is 2400 + 200 + 3 = 2603.
std::size_t index_of(int cell, int row, int rows, int layer) {
    return std::size_t(cell) * rows * kLayoutLayers + std::size_t(row) * kLayoutLayers +
           std::size_t(layer);
}

// The scratch element is zeroed on each bad lookup, so an earlier stray write does not show up in
// it.
template <typename T> T& element(std::vector<T>& table, int cell, int row, int rows, int layer) {
    static T scratch;
    if (!in_range(cell, row, rows, layer)) {
        scratch = 0;
        return scratch;
    }
    return table[index_of(cell, row, rows, layer)];
}

} // namespace

int16_t& cell_at(int cell, int row, int layer) {
    return element(g_cell_A, cell, row, kCellRows, layer);
}

int16_t& font_at(int cell, int row, int layer) {
    return element(g_font_A, cell, row, kCellRows, layer);
}

int32_t& color_at(int cell, int row, int layer) {
    return element(g_color_A, cell, row, kCellRows, layer);
}

// With eight rows, cell 1 starts at 1600, not 1200.
int16_t& wfield_at(int cell, int row, int layer) {
    return element(g_wfield_A, cell, row, kWfieldRows, layer);
}
