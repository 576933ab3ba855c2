// The attribute menu (see cell_attributes.h).
#include "designer/cell_attributes.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"

namespace {

// The attribute row within a cell's wfield entry; the same value means different things in
// different rows, as 4 is kRounded in kShape but kFramed in kFrame.
enum Row { kKind = 0, kShape = 1, kAlign = 2, kFormat = 3, kBox = 4, kFrame = 5 };
constexpr int16_t kRounded = 4;
constexpr int16_t kNoBox = 10;
constexpr int16_t kFramed = 4;
constexpr int16_t kRightAligned = 3;
constexpr int16_t kGridColumnRow = 3;

// Returns a reference into the table, so assigning to it changes the stored layout directly.
int16_t& attr(int cell, Row row, int layer) {
    return wfield_at(cell, row, layer);
}

// Items acting on c alone, or with select-all on the selection instead (another value of
// g_Select_all: on nothing).
template <typename F> void on_c_or_selection(int c, int layer, F apply) {
    if (g_Select_all == 0)
        apply(c, layer);
    else if (g_Select_all == 1)
        for_each_selected(layer, apply);
}

// Changes the attributes of cell c in layer L for one menu item. The caller has already checked
// both indexes. Only items 12, 24, 25, 26 and 29 look at g_Select_all; the others change c alone.
void apply_item(int item, int c, int L) {
    switch (item) {
    case 12:
        // Kind and alignment keep their values; only these four rows return to 0.
        on_c_or_selection(c, L, [](int n, int l) {
            attr(n, kBox, l) = 0;
            attr(n, kShape, l) = 0;
            attr(n, kFrame, l) = 0;
            attr(n, kFormat, l) = 0;
        });
        return;
    case 13:
        attr(c, kFormat, L) = 1;
        attr(c, kAlign, L) = 0;
        attr(c, kShape, L) = 0;
        return;
    case 14:
        attr(c, kFormat, L) = 2;
        attr(c, kKind, L) = 0;
        return;
    case 15:
    case 16:
        // Both formats force right alignment, while item 13 resets alignment to 0.
        attr(c, kFormat, L) = int16_t(item == 15 ? 3 : 4);
        attr(c, kAlign, L) = kRightAligned;
        return;
    case 17:
        attr(c, kFormat, L) = 100;
        return;
    case 18:
        // The one item that writes to the font table instead of the attribute rows.
        font_at(c, kGridColumnRow, L) = 1;
        return;
    case 19:
        attr(c, kFormat, L) = 8;
        return;
    case 20:
        attr(c, kFormat, L) = 5;
        attr(c, kFrame, L) = 0;
        return;
    case 21:
        attr(c, kFormat, L) = 6;
        return;
    case 22:
        attr(c, kFormat, L) = 9;
        return;
    case 24:
        on_c_or_selection(c, L, [](int n, int l) { attr(n, kShape, l) = 0; });
        return;
    case 25: {
        // The new shape is worked out once from c and then copied, so a mixed selection ends up
        // uniform instead of each cell flipping by itself.
        const int16_t shape = attr(c, kShape, L) == kRounded ? 0 : kRounded;
        attr(c, kShape, L) = shape;
        if (g_Select_all == 1)
            for_each_selected(L, [&](int n, int l) { attr(n, kShape, l) = shape; });
        return;
    }
    case 26:
        // With a selection this only sets kNoBox; the switch back to 0 works on a single cell.
        if (g_Select_all == 1)
            for_each_selected(L, [](int n, int l) { attr(n, kBox, l) = kNoBox; });
        else
            attr(c, kBox, L) = attr(c, kBox, L) == kNoBox ? 0 : kNoBox;
        return;
    case 28:
        attr(c, kFrame, L) = attr(c, kFrame, L) == kFramed ? 0 : kFramed;
        return;
    case 29:
        if (g_Select_all == 1)
            for_each_selected(L, [](int n, int l) { attr(n, kBox, l) = 11; });
        else
            attr(c, kBox, L) = 11;
        return;
    case 30:
    case 31:
    case 32:
    case 33:
        attr(c, kBox, L) = int16_t(item - 18); // 12-15
        return;
    default:
        // Items 1-10 store kinds 0-9, so item 4 gives kind 3. Kind 0 also clears the shape.
        if (item >= 1 && item <= 10) {
            attr(c, kKind, L) = int16_t(item - 1);
            if (item == 1) attr(c, kShape, L) = 0;
        }
        return; // 11, 23, 27 and 34 on change nothing
    }
}

} // namespace

int menu_attributes(int16_t item, int16_t layer) {
    const int front = platform::front_window();
    // Windows 1-5, 18 and 31 accept attribute changes; with another window in front the item
    // changes nothing.
    const bool designed = (front >= kSellingWindow && front <= kPaymentsWindow) ||
                          front == kTouchPadWindow || front == kReportWindow;
    const int c = g_lastcell;
    // The last cell and the layer must lie inside the tables, as apply_item indexes them
    // unchecked.
    if (designed && layer >= 0 && layer < kLayoutLayers && c >= 0 && c < kLayoutCells)
        apply_item(item, c, layer);
    // Runs even when the checks above rejected the change.
    redraw_designed_window();
    return 0;
}
