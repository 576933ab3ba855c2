// Picking and nudging cells in layout mode (see cell_selection.h).
//
// The selection pass has two duties that run on every redraw: it flags the cells caught by the
// rubber band (once per finished drag, while g_check_selectall is 0) and frames what is flagged
// (every pass). A cell counts as caught when its top-left corner lies inside the band; a corner
// on the band's bottom or right edge lies outside it.
#include "designer/cell_selection.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "designer/layout_palette.h"
#include "designer/palette_choices.h"
#include "layout/layout_dragging.h"
#include "layout/layout_state.h"
#include "layout/window_placement.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"

#include <algorithm>

namespace {

constexpr platform::RGBColor kYellow{65535, 65535, 0};
constexpr platform::RGBColor kRed{65535, 0, 0};
constexpr int kFirstGridColumn = 40;
constexpr int kLastGridColumn = 58;
constexpr int kLeftLimit = 3;     // a line list put this far left snaps to the list's place
constexpr int kRightMargin = 18;  // a line list past the window's right edge comes back this far
constexpr int kMinRowHeight = 10; // the repeating field's least height and width
constexpr int kMinRowWidth = 18;
constexpr int kFieldCells = 100;  // cells 1-100 of a layer can be selected
constexpr int kFirstOrderTab = 3; // tabs 3-5 hold an order-line list
constexpr int kLastOrderTab = 5;

platform::Rect rect_of(int cell, int layer) {
    platform::Rect r;
    RectCell(cell, layer, r);
    return r;
}

bool corner_inside(const platform::Rect& band, const platform::Rect& cell) {
    return cell.left >= band.left && cell.left < band.right && cell.top >= band.top &&
           cell.top < band.bottom;
}

// The direction of the one arrow held with no other key of 112-127 down; 0 none.
int held_arrow() {
    const uint16_t held = platform::held_high_keys();
    for (int key : {platform::kVKLeftArrow, platform::kVKRightArrow, platform::kVKDownArrow,
                    platform::kVKUpArrow})
        if (held == uint16_t(1u << (key - platform::kVKFirstHighKey))) return key;
    return 0;
}

// The modifier the nudge table reads: Shift, Control or Option held alone (with nothing else of
// Shift, Control, Option, Command, Caps Lock, Tab, Space, Delete, Escape), else 0.
int held_modifier() {
    uint16_t set = 0;
    for (int key :
         {platform::kVKShift, platform::kVKControl, platform::kVKOption, platform::kVKCommand,
          platform::kVKTab, platform::kVKSpace, platform::kVKDelete, platform::kVKEscape})
        if (platform::held_keys() & (1u << (key - platform::kVKTab)))
            set = uint16_t(set | (1u << (key - platform::kVKTab)));
    if (platform::caps_lock_engaged())
        set = uint16_t(set | (1u << (platform::kVKCapsLock - platform::kVKTab)));
    for (int key : {platform::kVKShift, platform::kVKControl, platform::kVKOption})
        if (set == uint16_t(1u << (key - platform::kVKTab))) return key;
    return 0;
}

void redraw_front() {
    gactiveWnd = platform::front_window();
    up::RefreshWindow();
}

} // namespace

bool designable(int cell, int layer) {
    return cell >= 0 && cell < kLayoutCells && layer >= 0 &&
           layer + kControlLayerOffset < kLayoutLayers;
}

void redraw_designed_window() {
    g_updatewindow = 1;
    gactiveWnd = platform::front_window();
    if (gactiveWnd >= kSellingWindow && gactiveWnd <= kPaymentsWindow) gWR = 1;
    if (gactiveWnd == kTouchPadWindow) queue_command(kRedrawTouchPadCommand);
}

int select_fields(int layer, int) {
    if (layer < 0 || layer + kControlLayerOffset >= kLayoutLayers) return 0;
    const platform::Rect band = rect_of(kSelectionRectCell, layer);
    const int w = platform::front_window();
    if (w != 0) platform::set_port_window(w);
    const bool flag = g_check_selectall == 0;
    bool any = false;
    const int last = std::min<int>(g_totalfields, kFieldCells);
    platform::pen_normal();
    platform::set_fore_color(kYellow);
    for (int n = 1; n <= last; ++n) {
        for (int word : {0, 1}) {
            const int l = layer + word * kControlLayerOffset;
            const platform::Rect r = rect_of(n, l);
            if (!band.empty() && corner_inside(band, r)) {
                if (flag) g_selected_cell_A[size_t(n)][size_t(word)] = 1;
                platform::frame_rect(r);
                any = true;
            } else if (flag) {
                g_selected_cell_A[size_t(n)][size_t(word)] = 0;
            }
        }
    }
    if (any) {
        platform::set_fore_color(kRed);
        platform::frame_rect(band);
        if (g_Select_all == 1) {
            platform::menu_item_set_title(kEditMenu, kEditDeleteField, "Delete Fields");
            platform::menu_item_enable(kEditMenu, kEditDeleteField, true);
        }
    } else {
        for (int row = 0; row < 4; ++row)
            cell_at(kSelectionRectCell, row, layer) = 0;
        platform::menu_item_set_title(kEditMenu, kEditDeleteField, "Delete Field");
        platform::menu_item_enable(kEditMenu, kEditDeleteField, true);
    }
    platform::set_fore_color(platform::kBlack);
    if (w != 0) platform::flush_window(w);
    g_check_selectall = 1;
    return 0;
}

int select_all_fields(int layer) {
    if (layer < 0 || layer >= kLayoutLayers) return 0;
    g_Select_all = 1;
    gWR = 1;
    const platform::Rect screen = platform::screen_bounds();
    cell_at(kSelectionRectCell, 0, layer) = int16_t(g_toolbar_top + 5);
    cell_at(kSelectionRectCell, 1, layer) = 5;
    cell_at(kSelectionRectCell, 2, layer) = screen.bottom;
    cell_at(kSelectionRectCell, 3, layer) = screen.right;
    g_check_selectall = 0;
    return select_fields(layer, 0);
}

void draw_selection_frame() {
    const int w = platform::front_window();
    if (w == 0 || gAT < 0 || gAT >= kLayoutLayers) return;
    platform::set_port_window(w);
    platform::pen_normal();
    platform::set_fore_color(kYellow);
    platform::frame_rect(rect_of(kSelectionRectCell, gAT));
    platform::set_fore_color(platform::kBlack);
    platform::flush_window(w);
}

int check_keys(int) {
    const int arrow = held_arrow();
    const int layer = g_the_layer;
    if (gLM != 1 || g_lastcell == 0 || layer < 0 || layer >= kLayoutLayers) {
        redraw_front();
        return 0;
    }
    if (arrow == 0) {
        g_key_move = 0;
        redraw_front();
        return 0;
    }
    const int c = g_lastcell;
    int16_t& top = cell_at(c, 0, layer);
    int16_t& left = cell_at(c, 1, layer);
    int16_t& bottom = cell_at(c, 2, layer);
    int16_t& right = cell_at(c, 3, layer);
    g_store_left = left;
    const int modifier = held_modifier();
    // Per arrow: the edge pair it moves, and the step's sign.
    const bool sideways = arrow == platform::kVKLeftArrow || arrow == platform::kVKRightArrow;
    const int sign = arrow == platform::kVKLeftArrow || arrow == platform::kVKUpArrow ? -1 : 1;
    int16_t& low = sideways ? left : top;      // left or top
    int16_t& high = sideways ? right : bottom; // right or bottom
    auto step = [](int16_t& edge, int by) { edge = int16_t(edge + by); };
    switch (modifier) {
    case platform::kVKOption: // grow towards the arrow
        step(sign < 0 ? low : high, sign);
        break;
    case platform::kVKControl: // shrink from the far side
        step(sign < 0 ? high : low, sign);
        break;
    case platform::kVKShift: // shrink from the arrow's side
        step(sign < 0 ? low : high, -sign);
        break;
    default: // move
        step(low, sign);
        step(high, sign);
        break;
    }
    g_key_move = int16_t(arrow == platform::kVKLeftArrow ? -1 : 1);

    const int w = platform::front_window();
    const platform::Rect r = rect_of(c, layer);
    if (w != 0) {
        platform::set_port_window(w);
        platform::pen_normal();
        platform::pen_mode(platform::PenMode::Xor);
        platform::frame_rect(r);
        platform::pen_normal();
    }
    show_cell_in_palette(c, layer, g_controlrect_clicked != 0, r);
    gLastKeyTick = platform::tick_count() + kNudgeRedrawTicks;
    move_fields(gAT, 1);
    redraw_front();
    return 0;
}

int move_fields(int layer, int how) {
    if (layer < 0 || layer + kControlLayerOffset >= kLayoutLayers) return 0;
    if (gAT >= kFirstOrderTab && gAT <= kLastOrderTab && g_lastcell == kLineListButtonCell &&
        g_sideways == 1) {
        g_sideways = 0;
        return 0;
    }
    if (g_change_field_size != 0) {
        g_change_field_size = 0;
        return 0;
    }
    const int controls = layer + kControlLayerOffset;
    int d = g_key_move;
    if (how == 0) { // a drag: how far the right edge went since the press (the undo copy)
        d = cell_at(kLineListButtonCell, 3, controls) -
            cell_at(kLineListButtonCell, 3, kUndoLayer + kControlLayerOffset);
        g_store_left = cell_at(kLineListButtonCell, 1, kUndoLayer + kControlLayerOffset);
    }
    if (g_lastcell != kLineListButtonCell || g_controlrect_clicked != 1) return 0;
    g_controlrect_clicked = 0;
    int16_t& top79 = cell_at(kLineListButtonCell, 0, controls);
    int16_t& left79 = cell_at(kLineListButtonCell, 1, controls);
    int16_t& right79 = cell_at(kLineListButtonCell, 3, controls);
    if (left79 <= kLeftLimit) {
        left79 = g_listleft;
        right79 = int16_t(g_listleft + g_listwidth);
        return 0;
    }
    if (d == 0) return 0;
    int width = 0, height = 0;
    const int w = platform::front_window();
    if (w != 0 && platform::window_content_size(w, width, height) && right79 > width)
        right79 = int16_t(width - kRightMargin);
    const int rf = g_repeat_field;
    if (rf < 0 || rf >= kLayoutCells) return 0;
    const int rh = std::max(kMinRowHeight, cell_at(rf, 2, layer) - cell_at(rf, 0, layer));
    const int rw = std::max(kMinRowWidth, cell_at(rf, 3, layer) - cell_at(rf, 1, layer));
    cell_at(rf, 2, layer) = top79;
    cell_at(rf, 0, layer) = int16_t(top79 - rh);
    cell_at(rf, 1, layer) = left79;
    cell_at(rf, 3, layer) = int16_t(left79 + rw);
    g_left_invoice = int16_t(cell_at(rf, 1, layer) - 3 - g_fieldoffset);
    for (int c = kFirstGridColumn; c <= kLastGridColumn; ++c) {
        if (c == rf) continue;
        if (cell_at(c, 0, layer) > 0) {
            cell_at(c, 0, layer) = cell_at(rf, 0, layer);
            cell_at(c, 2, layer) = cell_at(rf, 2, layer);
        }
        if (cell_at(c, 1, layer) >= g_store_left && c != g_lastcell) {
            cell_at(c, 1, layer) = int16_t(cell_at(c, 1, layer) + d);
            cell_at(c, 3, layer) = int16_t(cell_at(c, 3, layer) + d);
        }
    }
    return 0;
}
