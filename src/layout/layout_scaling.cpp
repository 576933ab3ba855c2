// Layout scaling (see layout_scaling.h). Every scaled value is the source value times the scale,
// truncated toward zero.
#include "layout/layout_scaling.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "layout/layout_state.h"
#include "storage/cell_tables.h"

#include <cmath>

namespace {

constexpr int kFirstCell = 1;
constexpr int kLastCell = 100;
constexpr int kControlOffset = 10; // a layout's control layer is its data layer + 10
constexpr int kMarkCell = 120;     // its top marks a base copy, or records the scale
constexpr int kMinScaledFont = 9;

void copy_cells(int from, int to) {
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        for (int row = 0; row < 4; ++row)
            cell_at(cell, row, to) = cell_at(cell, row, from);
        font_at(cell, 1, to) = font_at(cell, 1, from);
    }
}

int16_t scaled(int value, double s) {
    return int16_t(std::trunc(value * s));
}

// Scales cells 1-100 of layer `from` into layer `to`; `scale_it` says which rectangles change.
template <class Test> void scale_layer(int from, int to, double s, Test scale_it) {
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        if (g_noassign_tlbr == 0 && scale_it(cell_at(cell, 0, from))) {
            int16_t v[4];
            for (int row = 0; row < 4; ++row)
                v[row] = scaled(cell_at(cell, row, from), s);
            for (int row : {0, 1}) {
                if (v[row] >= -9 && v[row] <= 0) {
                    v[row] = 1;
                    cell_at(cell, row, from) = 1;
                }
            }
            if (v[3] <= v[1]) v[3] = int16_t(v[1] + 50);
            for (int row = 0; row < 4; ++row)
                cell_at(cell, row, to) = v[row];
        }
        // A size below 1 stands for the default size, which is what gets scaled.
        int source_size = font_at(cell, 1, from);
        int16_t size = scaled(source_size < 1 ? g_dsize : source_size, s);
        font_at(cell, 1, to) = size < kMinScaledFont ? int16_t(kMinScaledFont) : size;
    }
}

} // namespace

int store_size(int16_t keep, int16_t layer) {
    if (layer < 1) return 0;
    copy_cells(layer, keep);
    copy_cells(layer + kControlOffset, keep + kControlOffset);
    int16_t& base_mark = cell_at(kMarkCell, 0, keep + layer);
    if (base_mark == 0) {
        copy_cells(keep, keep + layer);
        copy_cells(keep + kControlOffset, keep + layer + kControlOffset);
        base_mark = 1;
    }
    return 0;
}

int adjust_size(int16_t from, int16_t layer, double percent) {
    const double s = percent / 100.0;
    if (layer >= 0 && layer < int(g_checkfields_A.size())) g_checkfields_A[size_t(layer)] = 0;
    if (layer >= 1) {
        scale_layer(from, layer, s, [](int top) { return top > 0; });
        // Control buttons: a hidden one (negative top) is scaled too.
        scale_layer(from + kControlOffset, layer + kControlOffset, s,
                    [](int top) { return top != 0; });
        int16_t& top101 = cell_at(101, 0, layer + kControlOffset);
        int16_t& left101 = cell_at(101, 1, layer + kControlOffset);
        if (top101 < 0) top101 = 1;
        if (left101 < 0) left101 = 1;
        cell_at(kMarkCell, 0, layer + kControlOffset) = int16_t(std::trunc(s * 100));
    } else {
        cell_at(kMarkCell, 0, layer) = int16_t(std::trunc(s * 100));
    }
    gWR = 1;
    return 0;
}
