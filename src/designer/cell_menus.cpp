// The cell menu (see cell_menus.h).
#include "designer/cell_menus.h"

#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "designer/field_selector.h"
#include "designer/palette_choices.h"
#include "layout/hit_testing.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"

#include <algorithm>

namespace {

// Carries out copy, paste, align, delete and anchor on the layout tables. cell_menu_command
// derives the layer from the kind of cell clicked and passes the item to Menuchange_cell, which
// dispatches it. Pastes go through on_targets, which covers the clicked cell and, in select-all
// mode, the flagged cells on both the data and the control layer; aligning uses the flagged cells
// alone. set_anchor has its own routing, because a clicked control button overrides the selection.
// A redraw request follows whatever the item did.
enum Item {
    kCopy = 1,
    kPasteAll = 2,
    kPasteSize = 3,
    kPasteFont = 4,
    kPasteColours = 5,
    kAlignSides = 6,
    kAlignTopBottom = 7,
    kDelete = 9,
    kClearAnchor = 11,
    kSetAnchor = 12,
};
constexpr int kRequiredFormCell = 72; // a printed form's required field
constexpr int kAnchorRow = 5;
constexpr int kLastButtonClicked = 300; // control button 100 (g_last_clicked: cell + 200)
constexpr int kLineListClicked = 279;   // control button 79
constexpr int kLastButton = 100;
constexpr int kPadControlLayer = 23; // anchors written for it go to the order controls
constexpr int16_t kTouchKeyEditorRedraw = 503;

// Tests one layer only, unlike designable, which also wants the control layer in range. on_targets
// therefore checks L + kControlLayerOffset separately.
bool cell_ok(int cell, int layer) {
    return cell >= 0 && cell < kLayoutCells && layer >= 0 && layer < kLayoutLayers;
}

// c on L, and the selected cells in select-all mode.
template <typename F> void on_targets(int c, int L, F apply) {
    // A clicked cell that is also flagged gets apply twice, so apply must give the same result
    // when repeated.
    if (cell_ok(c, L)) apply(c, L);
    if (g_Select_all != 1) return;
    const int last = std::min<int>(g_totalfields, kLastButton);
    for (int n = 1; n <= last; ++n) {
        if (g_selected_cell_A[size_t(n)][0] != 0) apply(n, L);
        if (g_selected_cell_A[size_t(n)][1] != 0 && cell_ok(n, L + kControlLayerOffset))
            apply(n, L + kControlLayerOffset);
    }
}

template <typename F> void on_selection(int L, F apply) {
    // Cell -1 fails cell_ok, so the clicked cell is skipped unless it is flagged.
    on_targets(-1, L, apply);
}

// Keeps the target's top-left corner and moves its bottom and right. A source from top 10 to
// bottom 30 gives a target with top 50 the bottom 70.
void paste_size(int K, int n, int l, int L) {
    cell_at(n, 2, l) = int16_t(cell_at(n, 0, l) + (cell_at(K, 2, L) - cell_at(K, 0, L)));
    cell_at(n, 3, l) = int16_t(cell_at(n, 1, l) + (cell_at(K, 3, L) - cell_at(K, 1, L)));
}

// Deletion only marks the four edges; the cell's font, colour and field rows keep their values.
void remove_cell(int n, int l) {
    for (int row = 0; row < 4; ++row)
        cell_at(n, row, l) = int16_t(kRemovedEdge);
}

int window_width() {
    int width = 0, height = 0;
    const int w = platform::front_window();
    // Without a front window, or when its size can't be read, the current drawing port's width
    // stands in.
    if (w != 0 && platform::window_content_size(w, width, height)) return width;
    return platform::port_rect().width();
}

void anchor(int item, int n, int l, int width) {
    if (item == kClearAnchor) {
        font_at(n, kAnchorRow, l) = 0;
        cell_at(n, kAnchorRow, l) = 0;
    } else {
        // The distance runs to the cell's left edge: in a window 800 wide, a cell with left 650
        // stores 150.
        font_at(n, kAnchorRow, l) = int16_t(width - cell_at(n, 1, l));
        cell_at(n, kAnchorRow, l) = 1;
    }
}

void set_anchor(int item, int L) {
    const int width = window_width();
    int layer = L;
    // A clicked button wins over the selection: 279 becomes cell 79 on the control layer,
    // select-all ends, and the button becomes g_lastcell for the actions that follow.
    if (g_last_clicked == kLastButtonClicked || g_last_clicked == kLineListClicked) {
        const int button = g_last_clicked - 200;
        g_selected_cell_A[size_t(button)][1] = 1;
        g_Select_all = 0;
        g_lastcell = int16_t(button);
        layer = L + kControlLayerOffset;
    } else if (g_Select_all == 1) {
        on_selection(L, [&](int n, int l) { anchor(item, n, l, width); });
        return;
    }
    // Has to follow the button case, since adding the control offset can also produce this layer.
    if (layer == kPadControlLayer) layer = kOrderControlsLayer;
    if (cell_ok(g_lastcell, layer)) anchor(item, g_lastcell, layer, width);
}

} // namespace

void cell_menu_command(int16_t item) {
    g_the_layer = int16_t(g_controlrect_clicked != 0 ? gAT + kControlLayerOffset : gAT);
    g_actionselected = item;
    Menuchange_cell(item, g_the_layer);
}

int Menuchange_cell(int action, int L) {
    const int c = g_lastcell;
    const int K = g_copy_this_cell;
    // An out-of-range layer skips the edit but still reaches the redraw below.
    if (L >= 0 && L < kLayoutLayers) {
        switch (action) {
        case kCopy:
            // The pastes read 0 as nothing copied, so cell 0 can't serve as a source.
            g_copy_this_cell = int16_t(c);
            break;
        case kPasteAll:
            if (K != 0 && cell_ok(K, L))
                on_targets(c, L, [&](int n, int l) {
                    paste_size(K, n, l, L);
                    for (int row = 0; row < kCellRows; ++row) {
                        color_at(n, row, l) = color_at(K, row, L);
                        font_at(n, row, l) = font_at(K, row, L);
                        wfield_at(n, row, l) = wfield_at(K, row, L);
                    }
                });
            break;
        case kPasteSize:
            if (K != 0 && cell_ok(K, L))
                on_targets(c, L, [&](int n, int l) { paste_size(K, n, l, L); });
            break;
        case kPasteFont:
            if (K != 0 && cell_ok(K, L))
                on_targets(c, L, [&](int n, int l) {
                    // Rows 0-2 hold font, size and style, and in the field table the field kind,
                    // corner shape and alignment. Row 3, with the entry format and the grid-column
                    // mark, stays as it was.
                    for (int row = 0; row < 3; ++row) {
                        font_at(n, row, l) = font_at(K, row, L);
                        wfield_at(n, row, l) = wfield_at(K, row, L);
                    }
                });
            break;
        case kPasteColours:
            if (K != 0 && cell_ok(K, L))
                on_targets(c, L, [&](int n, int l) {
                    for (int row = 0; row < kCellRows; ++row)
                        color_at(n, row, l) = color_at(K, row, L);
                });
            break;
        case kAlignSides:
        case kAlignTopBottom:
            if (g_Select_all == 1) {
                // The edges lie in rows 0 top, 1 left, 2 bottom, 3 right, so first and first + 2
                // are an opposite pair.
                const int first =
                    action == kAlignSides ? 1 : 0; // left and right, or top and bottom
                // Both edges are set, so cells are resized as well as lined up: a band from left
                // 40 to right 200 makes each selected cell 160 wide. Flagged control cells use the
                // band of L too.
                const int16_t low = cell_at(kSelectionRectCell, first, L);
                const int16_t high = cell_at(kSelectionRectCell, first + 2, L);
                on_selection(L, [&](int n, int l) {
                    cell_at(n, first, l) = low;
                    cell_at(n, first + 2, l) = high;
                });
            }
            break;
        case kDelete:
            if (c != 0 && cell_ok(c, L)) {
                // The question appears only for cell 72 in a print layout; other cells are removed
                // without asking.
                const bool keep =
                    c == kRequiredFormCell && g_print_layout == 1 &&
                    !ConfirmAction("This is a required field and should not be deleted",
                                   "Are you sure you want to delete it ?", "Yes", "No");
                if (!keep) remove_cell(c, L);
            }
            if (g_Select_all == 1) on_selection(L, remove_cell);
            break;
        case kClearAnchor:
        case kSetAnchor:
            set_anchor(action, L);
            break;
        default:
            break;
        }
    }
    gWR = 1;
    gactiveWnd = platform::front_window();
    // The touch-key editor needs its own command in addition to the gWR request.
    if (gactiveWnd == kTouchPadWindow) queue_command(kTouchKeyEditorRedraw);
    return 0;
}
