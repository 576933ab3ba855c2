// The colour menu (see cell_colours.h).
#include "designer/cell_colours.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "designer/color_picker.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"

namespace {

// Turns a colour menu choice into red, green and blue words in the cell colour table. MenuColor
// sorts the item into a fixed colour, a picker call or the window's own background, and
// apply_fixed routes a fixed colour by the front window. The target in g_forecolor is shared
// state: the picker items set it and target_row reads it for later fixed colours. The redraw
// request comes last, even when no cell was changed.
constexpr uint16_t kFull = 65535;
constexpr uint16_t kGreyStep = 6144; // greys 10-12: 6144 x 2, x 4, x 8
constexpr int kFirstGrey = 10;
constexpr int kLastFixed = 12;
constexpr int kBackgroundPicker = 14;
constexpr int kTextPicker = 15;
constexpr int kWindowBackground = 17;
constexpr int kListColourCell = 0;        // a list window's own colour cells: 0, and
constexpr int kSelectedRowColourCell = 1; // 1 while a row is selected
constexpr int kBackgroundRow = 0;
constexpr int kTextRow = 3;

// Fills three consecutive rows, so a text colour starting at row 3 ends at row 5. There is no
// range check here: callers rely on the designable test in MenuColor.
void write(int cell, int layer, int first_row, const platform::RGBColor& c) {
    color_at(cell, first_row, layer) = c.red;
    color_at(cell, first_row + 1, layer) = c.green;
    color_at(cell, first_row + 2, layer) = c.blue;
}

int target_row() {
    return g_forecolor == 1 ? kTextRow : kBackgroundRow;
}

int list_cell() {
    return g_lastselected_index > 0 ? kSelectedRowColourCell : kListColourCell;
}

void apply_fixed(const platform::RGBColor& colour, int front, int c, int L) {
    g_red = colour.red;
    g_green = colour.green;
    g_blue = colour.blue;
    const bool designed =
        (front >= kSellingWindow && front <= kPaymentsWindow) || front == kTouchPadWindow;
    if (designed) {
        // Any other target leaves the table alone, though g_red, g_green and g_blue already hold
        // the new colour.
        if (g_forecolor != 0 && g_forecolor != 1) return;
        const int row = target_row();
        write(c, L, row, colour);
        if (g_Select_all == 1)
            for_each_selected(L, [&](int n, int l) { write(n, l, row, colour); });
    } else if (front == kListWindow || front == kReportWindow) {
        write(list_cell(), L, target_row(), colour);
    }
}

} // namespace

platform::RGBColor menu_color(int item) {
    platform::RGBColor c{kFull, kFull, kFull};
    // Item 4 gives bits 3, which clears red and green and leaves blue; item 8 clears all three for
    // black.
    if (item >= 1 && item <= 8) {
        const int bits = item - 1;
        if (bits & 1) c.red = 0;
        if (bits & 2) c.green = 0;
        if (bits & 4) c.blue = 0;
    } else if (item >= kFirstGrey && item <= kLastFixed) {
        // Item 10 shifts by 1 for 12288, item 12 by 3 for 49152. Item 9 matches neither range and
        // stays white.
        const uint16_t grey = uint16_t(kGreyStep << (item - kFirstGrey + 1));
        c = {grey, grey, grey};
    }
    return c;
}

int MenuColor(int16_t item, int16_t L) {
    const int front = platform::front_window();
    const int c = g_lastcell;
    if (designable(c, L)) {
        if (item >= 1 && item <= kLastFixed) {
            apply_fixed(menu_color(item), front, c, L);
        } else if (item == kBackgroundPicker || item == kTextPicker) {
            // Must precede the write below, where target_row reads it to choose the rows.
            g_forecolor = item == kTextPicker ? 1 : 0;
            // A cancelled picker changes nothing, in the list window neither.
            const bool picked = ColorPicker(L) != 0;
            if (picked && front == g_activelistwindow)
                write(list_cell(), L, target_row(),
                      {uint16_t(g_red), uint16_t(g_green), uint16_t(g_blue)});
        } else if (item == kWindowBackground) {
            // Held by value, so the loop below still writes the old colour everywhere if the
            // background cell is itself selected.
            const platform::RGBColor window{uint16_t(color_at(g_background, 0, gAT)),
                                            uint16_t(color_at(g_background, 1, gAT)),
                                            uint16_t(color_at(g_background, 2, gAT))};
            if (g_Select_all == 0)
                write(c, L, kBackgroundRow, window);
            else if (g_Select_all == 1)
                for_each_selected(L, [&](int n, int l) { write(n, l, kBackgroundRow, window); });
        }
    }
    redraw_designed_window();
    return 0;
}
