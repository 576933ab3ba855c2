// The item shop the record-window benchmarks share: 100,000 item records written straight into
// the item folder, one of them carrying 1,000 history lines, and an 80-cell item layout with its
// picture cell and ten buttons.
#pragma once

#include "common/folder_numbers.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/plist.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"

#include <cstdio>
#include <string>
#include <vector>

namespace item_shop {

// Builds the data and the screen layout that a record-window benchmark runs against. write_items
// writes plist files directly into the item folder, one per item and named by its key, so the
// folders have to be set up first and the caller loads the item list afterwards, as the
// find-window benchmark does with searchfolder. item_layout fills the shared cell tables through
// cell, on layer 1 for data and layer 11 for buttons. The two halves don't depend on each other's
// order.
constexpr int kItems = 100000;
constexpr int kHistoryLines = 1000;

// Zero-padding to six digits keeps the keys the same width up to kItems, so they sort as text in
// number order: 42 gives "I000042" and 100,000 gives "I100000".
inline std::string item_key(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "I%06d", n);
    return key;
}

// Writes the items; item `long_row` carries the history lines and `extra` (field, value) pairs.
// With `picture` each item names "item.png".
inline void write_items(int long_row, bool picture,
                        const std::vector<std::pair<int, std::string>>& extra = {}) {
    const std::string dir = folder_path(kItemFolder);
    for (int n = 1; n <= kItems; ++n) {
        // The long record has 1,500 entries, so its history occupies 500 to 1499; the others stop
        // at index 100. A long_row outside 1 to kItems gives no record any history or extra
        // values.
        std::vector<std::string> fields(n == long_row ? 500 + kHistoryLines : 101);
        fields[1] = item_key(n);
        fields[2] = "Item description number " + std::to_string(n);
        fields[3] = " " + std::to_string(n % 100) + ".95";
        fields[9] = " " + std::to_string(n % 40);
        if (picture) fields[39] = "item.png";
        for (int k = 10; k <= 60; ++k)
            fields[size_t(k)] = "text of field " + std::to_string(k);
        if (n == long_row) {
            // Applied after the filler text so that a given value replaces it. Field numbers must
            // stay below 1,500, and one from 500 up is overwritten by the history below.
            for (const auto& [field, value] : extra)
                fields[size_t(field)] = value;
            for (int h = 0; h < kHistoryLines; ++h)
                fields[size_t(500 + h)] = "10-Sell\tItem\t 3.95\t 3.95\t\t_SALES\t\t\t 1\tAnn\t1\t"
                                          "10-Sell\t\t 3786543210\t" +
                                          std::to_string(h) + "\t\t\t\t\t\r";
        }
        const std::string bytes = platform::plist_write_strings(fields);
        std::FILE* f = std::fopen((dir + "/" + fields[1]).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// Edges go in as top, left, bottom, right, and each must fit in 16 bits.
inline void cell(int c, int layer, int top, int left, int bottom, int right, int format = 0) {
    cell_at(c, 0, layer) = int16_t(top);
    cell_at(c, 1, layer) = int16_t(left);
    cell_at(c, 2, layer) = int16_t(bottom);
    cell_at(c, 3, layer) = int16_t(right);
    for (int row = 0; row < 3; ++row) {
        color_at(c, row, layer) = 64000;
        color_at(c, row + 3, layer) = 6000;
    }
    wfield_at(c, 0, layer) = 1;
    wfield_at(c, 2, layer) = 1;
    wfield_at(c, 3, layer) = int16_t(format);
    font_at(c, 0, layer) = int16_t(platform::kArialFont);
    font_at(c, 1, layer) = 13;
}

// The item picture, and 80 data cells with their labels, the picture cell and 10 buttons.
inline void item_layout() {
    std::string path;
    (void)folder_file_path(kPictureFolder, "item.png", path);
    const int port = platform::create_offscreen_port(400, 300);
    platform::set_port(port);
    platform::fill_rect(platform::port_rect(), platform::RGBColor{4000, 40000, 42000});
    // The image must be saved before its port is disposed of.
    platform::save_port_image(port, path);
    platform::dispose_offscreen_port(port);
    g_totalfields = 100;
    cell(75, 1, 0, 0, 0, 0);
    int placed = 0;
    for (int c = 1; c <= 100 && placed < 80; ++c) {
        // 39 is placed separately below and 75 keeps its empty rectangle. Six skipped numbers
        // still leave 94 candidates for the 80 places, so the last cell is 86.
        if (c == 39 || c == 35 || c == 36 || c == 41 || c == 42 || c == 75) continue;
        // Position follows the count placed, not the cell number, so skipped cells leave no gaps.
        // Cell 9 is the ninth placed: column 0, row 2, top 72, left 20.
        const int col = placed % 4, row = placed / 4;
        cell(c, 1, 20 + row * 26, 20 + col * 200, 42 + row * 26, 200 + col * 200,
             c == 3   ? 3
             : c == 9 ? 4
                      : 0);
        set_field_label(c, 1, "Field " + std::to_string(c));
        ++placed;
    }
    cell(39, 1, 20, 830, 320, 1230, 2);
    for (int b = 1; b <= 10; ++b) {
        // Two rows of five, below the data cells, which end at 536. The integer division must come
        // before the multiplication: button 7 gives 6 / 5 * 50 = 50, so top 610 and left 170.
        cell(b, 11, 560 + (b - 1) / 5 * 50, 20 + (b - 1) % 5 * 150, 600 + (b - 1) / 5 * 50,
             160 + (b - 1) % 5 * 150);
        set_field_label(b, 11, "Button " + std::to_string(b));
    }
}

} // namespace item_shop
