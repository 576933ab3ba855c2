// The colour picker. Colours live in the layout colour table: rows 0-2 background and 3-5 text
// red, green, blue of a cell; data cells on layer L, control buttons on layer L + 10.
#include "designer/color_picker.h"

#include "common/drawing.h"
#include "common/front_window.h"
#include "platform/dialogs.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"

#include <algorithm>

namespace {

// Text colours start at row 3 and background colours at row 0, so g_forecolor must already be set
// when the picker opens and stay the same until the colour is written.
int first_row() {
    return g_forecolor == 1 ? 3 : 0;
}

void write_color(int cell, int layer, const platform::RGBColor& c) {
    const int row = first_row();
    color_at(cell, row, layer) = c.red;
    color_at(cell, row + 1, layer) = c.green;
    color_at(cell, row + 2, layer) = c.blue;
}

} // namespace

int ColorPicker(int16_t layer) {
    const int row = first_row();
    const platform::RGBColor start{uint16_t(color_at(g_lastcell, row, layer)),
                                   uint16_t(color_at(g_lastcell, row + 1, layer)),
                                   uint16_t(color_at(g_lastcell, row + 2, layer))};
    const platform::Rect front = platform::window_bounds(platform::front_window());
    // The dialog opens 50 down and 111 right of the front window's corner: a window at top 100,
    // left 200 puts it at 150, 311.
    const platform::Point where{int16_t(front.top + 50), int16_t(front.left + 111)};
    platform::RGBColor chosen;
    // Cancelling returns before gRGB or a cell is touched.
    if (!platform::pick_color("Pick a color", start, where, chosen)) return 0;
    gRGB = chosen;
    ColorValues(gRGB);
    return 1;
}

int ColorValues(const platform::RGBColor& rgb) {
    g_red = rgb.red;
    g_green = rgb.green;
    g_blue = rgb.blue;
    write_color(g_lastcell, g_the_layer, rgb);
    if (g_Select_all == 1 && g_totalfields > 0) {
        // g_selected_cell_A has 200 entries and cell 0 is skipped, so 199 is the last index that
        // may be used.
        const int last = std::min<int>(g_totalfields, 199);
        const bool touch_pad = gactiveWnd == kTouchPadWindow;
        for (int k = 1; k <= last; ++k) {
            // In the touch pad window each cell visited counts as selected. Both flags are set
            // here and stay set afterwards; the loop below relies on flag 1 for the control
            // buttons.
            if (touch_pad) g_selected_cell_A[size_t(k)][0] = g_selected_cell_A[size_t(k)][1] = 1;
            if (g_selected_cell_A[size_t(k)][0]) write_color(k, g_the_layer, rgb);
        }
        for (int k = 1; k <= last; ++k)
            if (g_selected_cell_A[size_t(k)][1]) write_color(k, g_the_layer + 10, rgb);
    }
    color_cell_buttons();
    platform::set_fore_color(platform::RGBColor{0, 0, 0});
    gWR = 1;
    return 0;
}
