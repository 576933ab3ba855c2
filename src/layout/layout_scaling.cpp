// Layout scaling (see layout_scaling.h). Every scaled value is the source value times the scale,
// truncated toward zero.
#include "layout/layout_scaling.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/layout_state.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The range of cells that is copied and scaled. Cells 101 and 120 lie outside it, so copying a
// layer never disturbs the mark kept in cell 120.
constexpr int kFirstCell = 1;
constexpr int kLastCell = 100;
constexpr int kControlOffset = 10; // a layout's control layer is its data layer + 10
constexpr int kMarkCell = 120;     // its top marks a base copy, or records the scale
constexpr int kMinScaledFont = 9;

// Takes rows 0-3 and font entry 1 only. Font entry 5, the distance of an anchored cell, stays
// behind, so scale_layout_to_screen has to save it itself.
void copy_cells(int from, int to) {
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        for (int row = 0; row < 4; ++row)
            cell_at(cell, row, to) = cell_at(cell, row, from);
        font_at(cell, 1, to) = font_at(cell, 1, from);
    }
}

// Truncation moves negative values toward zero too: -15 at 0.5 gives -7, not -8.
int16_t scaled(int value, double s) {
    return int16_t(std::trunc(value * s));
}

// Scales cells 1-100 of layer `from` into layer `to`; `scale_it` says which rectangles change.
template <class Test> void scale_layer(int from, int to, double s, Test scale_it) {
    // The test sees the cell's top in the source layer. Where it refuses, or while g_noassign_tlbr
    // is set, the rectangle in `to` stays as it was, but the font size is scaled all the same.
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        if (g_noassign_tlbr == 0 && scale_it(cell_at(cell, 0, from))) {
            int16_t v[4];
            for (int row = 0; row < 4; ++row)
                v[row] = scaled(cell_at(cell, row, from), s);
            // layout_design_size takes a top of 0 or less as not shown, so a shown cell must not
            // shrink to 0: a top of 1 at 50 percent truncates to 0 and is lifted to 1. Results of
            // -10 and below are kept, so a control hidden at -40 stays hidden at -20.
            for (int row : {0, 1}) {
                if (v[row] >= -9 && v[row] <= 0) {
                    v[row] = 1;
                    cell_at(cell, row, from) = 1;
                }
            }
            // Truncation can close up a narrow cell: left 10 and right 11 at 50 percent both give
            // 5, and the right edge is then set to 55.
            if (v[3] <= v[1]) v[3] = int16_t(v[1] + 50);
            for (int row = 0; row < 4; ++row)
                cell_at(cell, row, to) = v[row];
        }
        // A size below 1 stands for the default size, which is what gets scaled.
        int source_size = font_at(cell, 1, from);
        int16_t size = scaled(source_size < 1 ? g_dsize : source_size, s);
        // The minimum applies after scaling: size 12 at 50 percent gives 6 and is stored as 9.
        font_at(cell, 1, to) = size < kMinScaledFont ? int16_t(kMinScaledFont) : size;
    }
}

} // namespace

// With keep 50 and layer 5, layers 5 and 15 go to 50 and 60. Only while cell 120's top on layer 55
// is 0 do they go on to 55 and 65.
int store_size(int16_t keep, int16_t layer) {
    if (layer < 1) return 0;
    copy_cells(layer, keep);
    copy_cells(layer + kControlOffset, keep + kControlOffset);
    int16_t& base_mark = cell_at(kMarkCell, 0, keep + layer);
    if (base_mark == 0) {
        copy_cells(keep, keep + layer);
        copy_cells(keep + kControlOffset, keep + layer + kControlOffset);
        // From now on the base copy is left alone. A caller that needs a fresh one sets this mark
        // to 0 first, as scale_layout_to_screen does.
        base_mark = 1;
    }
    return 0;
}

int adjust_size(int16_t from, int16_t layer, double percent) {
    const double s = percent / 100.0;
    if (layer >= 0 && layer < int(g_checkfields_A.size())) g_checkfields_A[size_t(layer)] = 0;
    if (layer >= 1) {
        // A data cell whose source top is 0 or less keeps the rectangle that the target layer
        // already holds.
        scale_layer(from, layer, s, [](int top) { return top > 0; });
        // Control buttons: a hidden one (negative top) is scaled too.
        scale_layer(from + kControlOffset, layer + kControlOffset, s,
                    [](int top) { return top != 0; });
        // Cell 101 is outside the scaled range: its top and left are not scaled, only raised to 1,
        // each on its own, when negative.
        int16_t& top101 = cell_at(101, 0, layer + kControlOffset);
        int16_t& left101 = cell_at(101, 1, layer + kControlOffset);
        if (top101 < 0) top101 = 1;
        if (left101 < 0) left101 = 1;
        cell_at(kMarkCell, 0, layer + kControlOffset) = int16_t(std::trunc(s * 100));
    } else {
        // Below layer 1 no cell is scaled. The percent is recorded on the layer itself instead of
        // on its control layer.
        cell_at(kMarkCell, 0, layer) = int16_t(std::trunc(s * 100));
    }
    gWR = 1;
    return 0;
}

namespace {

constexpr int kBaseOffset = 50;       // layer L + 50 (and L + 60) keeps layout L as stored
constexpr int kKeepLayer = 50;        // the latest unscaled copy
constexpr int kWindowTopMargin = 45;  // windows stay this far below the screen's top
constexpr int kTitleBarRoom = 23;     // a window's title bar, above its content
constexpr int kKeptAsDrawn = 2;       // percent either side of 100 that keeps the stored layout
constexpr int kLowestPercent = 50;
constexpr int kAnchorRow = 5;         // row 5: 1 when the cell keeps its distance to the right
constexpr int kShownLayers = 10;

bool selling_layer(int layer) {
    return layer == kSalesOrderLayer || layer == kHomeTab;
}

// 0 means that no window scales this layer; the scaling functions use it to leave the layer alone.
int window_of_layer(int layer) {
    if (selling_layer(layer)) return kSellingWindow;
    if (layer == kPaymentsLayer) return kPaymentsWindow;
    if (layer == kItemsLayer) return kItemsWindow;
    if (layer == kContactsLayer) return kContactsWindow;
    return 0;
}

// The layout that gives a window its size.
int16_t design_layer_of(int window) {
    switch (window) {
    case kSellingWindow: return kSalesOrderLayer;
    case kPaymentsWindow: return kPaymentsLayer;
    case kItemsWindow: return kItemsLayer;
    case kContactsWindow: return kContactsLayer;
    default: return -1;
    }
}

// The windows whose percent is capped at 100. set_toolbar_room keeps them where they are as far as
// the room allows, instead of centring them.
bool record_window(int window) {
    return window == kItemsWindow || window == kContactsWindow;
}

// `layer` must be 0-9, the range of the array; callers taking a layer from outside check it first.
int16_t shown_percent(int layer) {
    const int16_t p = g_shown_layout_percent_A[size_t(layer)];
    return p == 0 ? int16_t(100) : p;
}

// The stored cells of layer `layer` are in `layer` itself while it is shown as stored, else in
// its base copy.
int stored_layer(int layer) {
    return shown_percent(layer) == 100 ? layer : layer + kBaseOffset;
}

// Unlike copy_cells this also brings back anchored distances. Row 5 itself is not copied, so the
// target's own row 5 decides which cells are anchored.
void copy_cells_back(int from, int to) {
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        for (int row = 0; row < 4; ++row)
            cell_at(cell, row, to) = cell_at(cell, row, from);
        font_at(cell, 1, to) = font_at(cell, 1, from);
        // Row 5 is a distance only in an anchored cell (a field's tab order otherwise).
        if (cell_at(cell, kAnchorRow, to) == 1)
            font_at(cell, kAnchorRow, to) = font_at(cell, kAnchorRow, from);
    }
}

} // namespace

int16_t fitted_layout_percent(int usable_width, int usable_height, int design_width,
                              int design_height) {
    if (design_width <= 0 || design_height <= 0 || usable_width <= 0 || usable_height <= 0)
        return 100;
    // The tighter direction decides, rounded down: an area of 1280 x 720 for a design of 1024 x
    // 768 gives the smaller of 1.25 and 0.9375, so 93.
    const double fit = std::min(double(usable_width) / design_width,
                                double(usable_height) / design_height);
    const int percent = std::max(kLowestPercent, int(std::floor(fit * 100.0)));
    // Results of 98 to 102 become 100. Together with the minimum of 50 this means the design can
    // still be larger than the area, so the window rectangles are cut to the room as well.
    return int16_t(std::abs(percent - 100) <= kKeptAsDrawn ? 100 : percent);
}

// Reads the stored cells, so the answer is the same whether the layout is shown scaled or not. A
// single cell with top 10, left 20, bottom 110 and right 220 has margin 10 and gives 230 wide by
// 120 high. With no shown cell the result is empty, which fitted_layout_percent turns into 100.
platform::Rect layout_design_size(int16_t layer) {
    const int stored = stored_layer(layer);
    int right = 0, bottom = 0, margin = -1;
    for (int l : {stored, stored + kControlOffset})
        for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
            const platform::Rect r = platform::make_rect(cell_at(cell, 0, l), cell_at(cell, 1, l),
                                                         cell_at(cell, 2, l), cell_at(cell, 3, l));
            if (r.top <= 0 || r.left < 0 || r.empty()) continue; // not shown
            right = std::max<int>(right, r.right);
            bottom = std::max<int>(bottom, r.bottom);
            const int m = std::min<int>(r.left, r.top);
            margin = margin < 0 ? m : std::min(margin, m);
        }
    if (right == 0) return {};
    return platform::make_rect(0, 0, bottom + margin, right + margin);
}

platform::Rect room_beside(const platform::Rect& room, const platform::Rect& bar) {
    // A bar that ends less than a title bar's height above the room still counts as touching it,
    // because a window opened at the room's top would put its title bar over the bar.
    const bool apart = bar.empty() || bar.right <= room.left || bar.left >= room.right ||
                       bar.bottom + kTitleBarRoom <= room.top || bar.top >= room.bottom;
    if (apart) return room;
    platform::Rect below = room, above = room, right = room, left = room;
    below.top = int16_t(std::max<int>(room.top, bar.bottom + kTitleBarRoom));
    above.bottom = int16_t(std::min<int>(room.bottom, bar.top));
    right.left = int16_t(std::max<int>(room.left, bar.right));
    left.right = int16_t(std::min<int>(room.right, bar.left));
    platform::Rect best = below;
    auto area = [](const platform::Rect& r) {
        return r.empty() ? 0L : long(r.width()) * long(r.height());
    };
    // Only a strictly larger part replaces the best so far, so on a tie the part below wins, then
    // above, right and left. If no part has any area, the empty part below is returned.
    for (const platform::Rect& r : {above, right, left})
        if (area(r) > area(best)) best = r;
    return best;
}

platform::Rect window_room() {
    const platform::Rect frame = platform::screen_bounds();
    platform::Rect usable = platform::screen_available_bounds();
    // The margin counts from the full screen's top, and the lower edge wins: with the screen at 0
    // and the available area starting at 25, the room starts at 45.
    usable.top = int16_t(std::max<int>(usable.top, frame.top + kWindowTopMargin));
    return room_beside(usable, g_toolbar_room);
}

namespace {

int16_t fits_room(int layer) {
    const platform::Rect room = window_room();
    const platform::Rect design = layout_design_size(int16_t(layer));
    return fitted_layout_percent(room.width(), room.height(), design.width(), design.height());
}

} // namespace

void measure_screen_layout_percent() {
    // This comes before the loop because the selling window's percent is this value and the
    // payment window's is derived from it.
    g_screen_layout_percent = fits_room(kSalesOrderLayer);
    for (int layer = 0; layer < kShownLayers; ++layer)
        if (window_of_layer(layer) != 0) {
            unscale_layout(int16_t(layer)); // measured again: from the stored cells
            scale_layout_to_screen(int16_t(layer));
        }
}

int set_toolbar_room(const platform::Rect& bar) {
    if (bar == g_toolbar_room) return 0;
    // Stored before measuring, since window_room reads it for every percent and rectangle worked
    // out below.
    g_toolbar_room = bar;
    measure_screen_layout_percent();
    const platform::Rect room = window_room();
    for (int w : {kSellingWindow, kPaymentsWindow, kItemsWindow, kContactsWindow}) {
        if (!platform::window_exists(w) || platform::window_kind(w) != platform::WindowKind::Document)
            continue;
        platform::Rect r = platform::window_bounds(w);
        if (record_window(w)) {
            r = record_window_rect(w, r);
        } else if (!scaled_window_rect(w, r)) { // shown as drawn: moved into the room, cut to it
            // The size is cut first so that room.bottom - height cannot fall below room.top;
            // std::clamp needs its bounds in order.
            const int height = std::min<int>(r.height(), room.height());
            const int width = std::min<int>(r.width(), room.width());
            const int top = std::clamp<int>(r.top, room.top, room.bottom - height);
            const int left = std::clamp<int>(r.left, room.left, room.right - width);
            r = platform::make_rect(top, left, top + height, left + width);
        }
        if (r != platform::window_bounds(w)) platform::set_window_bounds(w, r);
    }
    gWR = 1;
    return 0;
}

int16_t window_percent_for(int design_width, int design_height) {
    const platform::Rect room = window_room();
    const int16_t screen = g_screen_layout_percent;
    const int16_t fit =
        fitted_layout_percent(room.width(), room.height(), design_width, design_height);
    // With the screen at 130 and a fit of 115 the result is 115. With the screen at 80 a fit of
    // 140 gives 100 and a fit of 90 gives 90, so a small screen percent does not shrink a window
    // that has room.
    return screen >= 100 ? std::min(screen, fit) : std::min<int16_t>(100, fit);
}

int16_t window_layout_percent(int window) {
    // The value last measured, not a new fit; it stays 100 until measure_screen_layout_percent has
    // run.
    if (window == kSellingWindow) return g_screen_layout_percent;
    if (window != kPaymentsWindow && !record_window(window)) return 100;
    if (record_window(window)) return std::min<int16_t>(100, fits_room(design_layer_of(window)));
    const platform::Rect design = layout_design_size(kPaymentsLayer);
    return window_percent_for(design.width(), design.height());
}

platform::Rect record_window_rect(int window, const platform::Rect& rect) {
    const platform::Rect design = layout_design_size(design_layer_of(window));
    if (!record_window(window) || design.empty()) return rect;
    const int16_t percent = window_layout_percent(window);
    const platform::Rect room = window_room();
    // The cut matters near 100 percent: a design 1000 wide in a room 985 wide fits at 98, is kept
    // at 100, and would be 15 too wide without it.
    const int width = std::min(room.width(), design.width() * percent / 100);
    const int height = std::min(room.height(), design.height() * percent / 100);
    const int top = std::clamp<int>(rect.top, room.top, room.bottom - height);
    const int left = std::clamp<int>(rect.left, room.left, room.right - width);
    return platform::make_rect(top, left, top + height, left + width);
}

// `rect` is written only when the result is true. set_toolbar_room relies on this and goes on with
// the window's current bounds after a false.
bool scaled_window_rect(int window, platform::Rect& rect) {
    const int16_t percent = window_layout_percent(window);
    if (percent == 100) return false;
    const platform::Rect design = layout_design_size(design_layer_of(window));
    if (design.empty()) return false;
    const platform::Rect room = window_room();
    const int width = std::min(room.width(), design.width() * percent / 100);
    const int height = std::min(room.height(), design.height() * percent / 100);
    const int left = room.left + (room.width() - width) / 2;
    rect = platform::make_rect(room.top, left, room.top + height, left + width);
    return true;
}

platform::Rect window_size_limit(int window) {
    platform::Rect r;
    return scaled_window_rect(window, r) ? r : window_room();
}

int scale_read_layout(int16_t layer) {
    if (layer < 0 || layer >= kShownLayers || window_of_layer(layer) == 0) return 0;
    // The cells just read replaced any scaled ones, so the old percent no longer applies. Left in
    // place, it would make scale_layout_to_screen return at once.
    g_shown_layout_percent_A[size_t(layer)] = 100;
    return scale_layout_to_screen(layer);
}

int scale_layout_to_screen(int16_t layer) {
    if (layer < 0 || layer >= kShownLayers || window_of_layer(layer) == 0) return 0;
    if (shown_percent(layer) != 100) return 0; // scaled already
    const int16_t percent = window_layout_percent(window_of_layer(layer));
    if (percent == 100) return 0;
    // The base copy is the layout as read, anchored distances too.
    cell_at(kMarkCell, 0, layer + kBaseOffset) = 0;
    // With the mark cleared this refreshes both copies, so the base holds the cells as they are
    // now and not those of an earlier read.
    store_size(kKeepLayer, layer);
    const double s = percent / 100.0;
    for (int l : {int(layer), layer + kControlOffset})
        for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
            // Every entry is saved to the base, but only an anchored cell's is scaled in place: a
            // distance of 40 at 75 percent becomes 30, while a tab order keeps its value.
            int16_t& distance = font_at(cell, kAnchorRow, l);
            font_at(cell, kAnchorRow, l + kBaseOffset) = distance;
            if (cell_at(cell, kAnchorRow, l) == 1) distance = scaled(distance, s);
        }
    adjust_size(int16_t(layer + kBaseOffset), layer, percent);
    // Set only once the base copy is complete, because from here on stored_layer sends every
    // measurement to the base layers.
    g_shown_layout_percent_A[size_t(layer)] = percent;
    return 0;
}

// The base replaces rows 0-3 and the font sizes of cells 1-100, so changes made to those while the
// layout was scaled are lost.
int unscale_layout(int16_t layer) {
    if (layer < 0 || layer >= kShownLayers || shown_percent(layer) == 100) return 0;
    for (int l : {int(layer), layer + kControlOffset})
        copy_cells_back(l + kBaseOffset, l);
    g_shown_layout_percent_A[size_t(layer)] = 100;
    gWR = 1;
    return 0;
}

// Calls come in pairs, before and then after the write. A second call with `before` set would find
// the layout already at 100 and clear the flag, and the layout would then stay unscaled.
void keep_stored_layout_on_write(int layer, bool before) {
    if (layer < 0 || layer >= kShownLayers) return;
    int16_t& unscaled = g_unscaled_for_write_A[size_t(layer)];
    if (before) {
        unscaled = shown_percent(layer) != 100 ? 1 : 0;
        unscale_layout(int16_t(layer));
    } else if (unscaled == 1) {
        // The layer holds what was written: the stored cells, scaled again for the screen.
        unscaled = 0;
        // The percent is worked out again here, so it follows the present room and not the percent
        // shown before the write.
        scale_layout_to_screen(int16_t(layer));
    }
}
