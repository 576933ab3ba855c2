// The main selling window (see selling_window.h).
//
// Two forms: with preference 40 a frameless window over the main screen's available area (no
// toolbar), else a document window with its toolbar, of fixed size with preference 195. The
// original platform's window attribute 45, set after creation, has no counterpart here.
#include "orders/selling_window.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/toolbar_helpers.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/layout_scaling.h"
#include "layout/order_columns.h"
#include "layout/window_placement.h"
#include "orders/customer_window.h"
#include "platform/draw.h"
#include "platform/window_limits.h"
#include "platform/windows.h"
#include "reports/report_window.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"
#include "tender/card_reader.h"

#include <algorithm>

namespace {

constexpr int kDefaultHeight = 900;
constexpr int kDefaultWidth = 1440;
constexpr int kCenteredWithPreference = 2;
constexpr int kOrderLayoutRecord = 3;
constexpr int kOrderToolbar = 3;
constexpr int kFrameCell = 79;
constexpr int kLastAnchoredCell = 100;
constexpr int kGridListTop = 150;

// Template numbers outside 1 to 5 fall back to 1, so the layout table is indexed within that
// range.
int16_t template_index() {
    return g_layout_template >= 1 && g_layout_template <= 5 ? g_layout_template : int16_t(1);
}

// Rows 0, 1 and 2 of the background colour are red, green and blue, taken from the order layer.
platform::RGBColor order_background() {
    auto comp = [](int row) { return uint16_t(color_at(g_background, row, kSalesOrderLayer)); };
    return platform::RGBColor{comp(0), comp(1), comp(2)};
}

// Rebuilds three sides of the item list from the current window and layout; the bottom is left
// alone. The top is scaled: at 80 per cent it is 150 * 80 / 100 = 120. The right side is the
// window's width less the frame cell's entry 3.
void refresh_list_rect() {
    const platform::Rect port = platform::window_port_rect(kSellingWindow);
    gList.top = int16_t(kGridListTop * window_layout_percent(kSellingWindow) / 100);
    gList.left = cell_at(kFrameCell, 1, kOrderControlsLayer);
    gList.right = int16_t(port.width() - cell_at(kFrameCell, 3, kOrderControlsLayer));
}

// Reads the layout, sizes and creates window 1, then dresses it. The layout must be read and
// scaled before the rectangle is worked out, because scaled_window_rect may replace the default
// 900 by 1440 size. When creation fails it returns early, and MakeOrderWindow finds no window.
void make_window() {
    CheckUSB();
    int16_t layer = gAT;
    if (layer != kSalesOrderTab && layer != kHomeTab && layer != kSeatingTab)
        layer = kSalesOrderTab;
    get_layout_record(layer, kOrderLayoutRecord, gDBLayout_A[size_t(template_index())], 0);
    scale_read_layout(layer);

    const bool full_screen = g_pref_A[kPrefFullScreenOrder] != 0;
    const platform::Rect area = platform::screen_available_bounds();
    platform::Rect r;
    SetWindowSize(g_pref_A[kPrefCenterWindows] != 0 ? kCenteredWithPreference : 0, kSellingWindow,
                  r, kDefaultHeight, kDefaultWidth);
    // Layouts scaled to this screen open in a window of their scaled size.
    if (!full_screen) scaled_window_rect(kSellingWindow, r);
    // The full-screen form ignores the computed size and fills the available area, less one pixel
    // at the left, right and bottom.
    if (full_screen)
        r = platform::make_rect(area.top, area.left + 1, area.bottom - 1, area.right - 1);
    const std::string& title = g_prefstring_A[kPrefCompanyName];
    if (platform::create_window(kSellingWindow,
                                full_screen ? platform::WindowKind::Frameless
                                            : platform::WindowKind::Document,
                                r, title) != 0)
        return;
    platform::set_window_background(kSellingWindow, order_background());
    up::InstallMyWindowHandler(kSellingWindow);
    up::BuildToolbar(kOrderToolbar);
    if (!full_screen) {
        if (gEM == 0) ToolbarItemSet(kOrderToolbar, gTBid_A[1], false);
        ToolbarAttachToWindow(kOrderToolbar, kSellingWindow, 1);
        ToolbarSetDisplayMode(kOrderToolbar, g_pref_A[kPrefOrderToolbar] & 0xFF);
    }
    platform::show_window(kSellingWindow);
    // The minimum size may not exceed the room for the window: with a room 800 wide the minimum
    // width is 800, not 1024.
    const platform::Rect room = window_size_limit(kSellingWindow);
    platform::set_window_min_size(kSellingWindow, std::min<int>(kSellingMinWidth, room.width()),
                                  std::min<int>(kSellingMinHeight, room.height()));
    if (!full_screen && g_pref_A[kPrefNoWindowResizing] == 1)
        platform::set_window_resizable(kSellingWindow, false);
    gactiveWnd = kSellingWindow;
    g_windowopen_A[kSellingWindow] = kWindowOpen;
    const platform::Rect port = platform::window_port_rect(kSellingWindow);
    // The real content size is stored, which may differ from the size asked for.
    g_windowheight = int16_t(port.height());
    g_windowwidth = int16_t(port.width());
}

// Step 5: anchored cells follow the window's width; layer 70 keeps the copy of layer 3.
void follow_width() {
    // Just the value 1 turns the adjustment on. The port is set first because moveItemList
    // measures the current output window.
    if (g_pref_A[kPrefAutoAdjustOrderLayout] != 1) return;
    platform::set_port_window(kSellingWindow);
    moveItemList(kSalesOrderLayer);
    gList.left = cell_at(kFrameCell, 1, kOrderControlsLayer);
    save_layoutmode(kSalesOrderLayer, kOrderLayoutCopyLayer);
}

} // namespace

// Can be called again at any time: an open window is not made anew, yet the list rectangle and the
// anchored cells are worked out afresh.
int MakeOrderWindow() {
    up::calculate_toolbar();
    if (window_state(kSellingWindow) != kWindowOpen || !platform::window_exists(kSellingWindow))
        make_window();
    if (!platform::window_exists(kSellingWindow)) return 0;
    // The customer-facing window opens on a second screen, before window 1 comes to the front.
    open_customer_window_on_second_screen();
    platform::select_window(kSellingWindow);
    gactiveWnd = kSellingWindow;
    platform::set_port_window(kSellingWindow);
    refresh_list_rect();
    // Negative edge distances become 0 before follow_width runs; moveItemList leaves cells with a
    // distance below 2 where they are.
    for (int c = 1; c <= kLastAnchoredCell; ++c)
        for (int layer : {int(kSalesOrderLayer), int(kOrderControlsLayer)})
            if (font_at(c, 5, layer) < 0) font_at(c, 5, layer) = 0;
    follow_width();
    return 0;
}

int ResizeLayout() {
    if (!platform::window_exists(kSellingWindow)) return 0;
    follow_width();
    return 0;
}

// Moves cells by their distance from the right edge and keeps their width. With a window 1440
// wide, a distance of 200 and a cell 120 wide, the left side becomes 1240 and the right side 1360.
int moveItemList(int16_t L) {
    const int W = platform::port_rect().width();
    auto move = [&](int c, int layer) {
        const int distance = font_at(c, 5, layer);
        // Entry 5 of the cell must be 1 for it to count as anchored; its distance sits in the font
        // table under the same entry.
        if (cell_at(c, 5, layer) != 1 || distance < 2) return;
        // The width has to be taken before the left side is overwritten.
        const int width = cell_at(c, 3, layer) - cell_at(c, 1, layer);
        cell_at(c, 1, layer) = int16_t(W - distance);
        cell_at(c, 3, layer) = int16_t(W - distance + width);
    };
    for (int c = 1; c <= kLastAnchoredCell; ++c)
        if (font_at(c, 3, L) != 1 && cell_at(c, 0, L) > 0) move(c, L);
    for (int c = 1; c <= kLastAnchoredCell; ++c)
        move(c, L + kControlLayerOffset);
    // Runs last, after the cells of both layers have their new places.
    AdjustOrderColumns(L);
    return 0;
}
