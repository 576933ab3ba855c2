// The benchmarks' selling-window layout: 1440 x 900, 100 data cells of mixed kinds, entry formats,
// shapes, boxes and labels on layer 3, and 50 buttons and box cells (shaded and rounded boxes
// among them) on layer 13, with the field grid filled to match.
#pragma once

#include "common/front_window.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"

#include <cstdint>
#include <string>

namespace bench_layout {

inline constexpr int kDataLayer = 3;
inline constexpr int kControlLayer = 13;

inline void colours(int cell, int layer, uint16_t r, uint16_t g, uint16_t b, uint16_t tr,
                    uint16_t tg, uint16_t tb) {
    const uint16_t c[6] = {r, g, b, tr, tg, tb};
    for (int row = 0; row < 6; ++row)
        color_at(cell, row, layer) = c[row];
}

inline void rect(int cell, int layer, int top, int left, int bottom, int right) {
    cell_at(cell, 0, layer) = int16_t(top);
    cell_at(cell, 1, layer) = int16_t(left);
    cell_at(cell, 2, layer) = int16_t(bottom);
    cell_at(cell, 3, layer) = int16_t(right);
}

inline void build_layout() {
    // The label style cell: 16 high, dark grey on white.
    rect(74, kDataLayer, 1, 1, 17, 60);
    font_at(74, 1, kDataLayer) = 11;
    colours(74, kDataLayer, 65535, 65535, 65535, 12000, 12000, 12000);
    const int kinds[] = {0, 1, 2, 5, 8, 9, 0, 2, 4, 3};
    const int formats[] = {0, 1, 3, 4, 0, 7, 3, 0, 1, 9};
    int placed = 0;
    for (int cell = 1; cell <= 141 && placed < 100; ++cell) {
        if ((cell >= 73 && cell <= 78) || cell == 80 || (cell >= 40 && cell <= 57))
            continue; // style cells, the lines' template and columns
        int row = placed / 10, col = placed % 10;
        int top = 120 + row * 75, left = 20 + col * 140;
        rect(cell, kDataLayer, top, left, top + 40, left + 130);
        wfield_at(cell, 0, kDataLayer) = int16_t(kinds[placed % 10]);
        wfield_at(cell, 1, kDataLayer) = int16_t(placed % 4 == 0 ? 4 : 0);
        wfield_at(cell, 2, kDataLayer) = int16_t(1 + placed % 3);
        wfield_at(cell, 3, kDataLayer) = int16_t(formats[(placed / 10) % 10]);
        wfield_at(cell, 4, kDataLayer) = int16_t(placed % 7 == 0 ? 11 : placed % 11 == 0 ? 15 : 0);
        wfield_at(cell, 5, kDataLayer) = int16_t(placed % 5 == 0 ? 4 : 0);
        font_at(cell, 0, kDataLayer) = int16_t(platform::kArialFont);
        font_at(cell, 1, kDataLayer) = int16_t(12 + placed % 4 * 2);
        font_at(cell, 2, kDataLayer) = int16_t(placed % 3 == 0 ? 1 : 0);
        colours(cell, kDataLayer, 60000, 62000, 65535, 0, 0, 20000);
        set_field_label(cell, kDataLayer, "Field " + std::to_string(cell));
        set_field_cell(cell, kDataLayer,
                       formats[(placed / 10) % 10] == 3 || formats[(placed / 10) % 10] == 4
                           ? std::to_string(placed * 37.25)
                           : "Cappuccino large " + std::to_string(cell));
        ++placed;
    }
    // 50 controls: 40 buttons and 10 box cells, shaded and rounded among them.
    for (int i = 0; i < 50; ++i) {
        int cell = i + 1;
        int row = i / 10, col = i % 10;
        // Two rows along the top, three along the bottom.
        int top = row < 2 ? 20 + row * 45 : 740 + (row - 2) * 50;
        int left = 20 + col * 140;
        rect(cell, kControlLayer, top, left, top + 40, left + 130);
        bool box = i % 5 == 4;
        wfield_at(cell, 3, kControlLayer) = int16_t(box ? 100 : 0);
        wfield_at(cell, 1, kControlLayer) = int16_t(i % 2 == 0 ? 4 : 0);
        wfield_at(cell, 4, kControlLayer) =
            int16_t(box ? (i % 3 == 0 ? 11 : 1) : (i % 4 == 0 ? 12 : 0));
        wfield_at(cell, 2, kControlLayer) = 2;
        font_at(cell, 0, kControlLayer) = int16_t(platform::kArialFont);
        font_at(cell, 1, kControlLayer) = 14;
        colours(cell, kControlLayer, 20000, 40000, 60000, 65535, 65535, 65535);
        set_field_label(cell, kControlLayer, box ? "" : "Button " + std::to_string(cell));
    }
    colours(78, kDataLayer, 30000, 30000, 30000, 0, 0, 0); // the shadow colour
}

// Window 1 shown in front with the layout built, in layout mode on the data layer: where the
// designer's benchmarks start.
inline void open_in_layout_mode() {
    platform::create_window(1, platform::WindowKind::Document,
                            platform::make_rect(40, 0, 940, 1440), "Order");
    platform::show_window(1);
    platform::select_window(1);
    g_windowopen_A[1] = 1;
    gAT = kDataLayer;
    gAA = 1;
    gLM = 1;
    build_layout();
}

} // namespace bench_layout
