// The keyboard palette and the floating toolbar (see floating_toolbar.h).
#include "touchkeys/floating_toolbar.h"

#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/layout_scaling.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/screens.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/touchkeys_state.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr int kKeyboardCell = 39; // layer 0: the keyboard's colour, row 5 its opacity
constexpr int kOpacityRow = 5;
// Acts as a threshold, not a clamp: a saved opacity of 39 gives the fallback 0.8, while 40 gives
// 0.4.
constexpr int kLowestOpacity = 40;
constexpr double kFallbackOpacity = 0.8;
constexpr int kToolbarCell = 41; // layer 0: the toolbar's saved top, left and right
constexpr int16_t kToolbarMenuItem = 8;
constexpr int kOrderLineFields[] = {43, 44};
constexpr int kLastToolbarLabel = 40;

int toolbar_icons() {
    return g_pref_A[kPrefToolbarIcons];
}

bool record_window(int w) {
    return w >= kSellingWindow && w <= 3;
}

// Gathers window state and editing globals into one plain value, so that keyboard_palette_rect
// works from its arguments alone.
KeyboardPlacement placement_now(int a) {
    KeyboardPlacement p;
    p.window = a;
    p.bounds = platform::window_bounds(a);
    p.toolbar = record_window(a) && platform::window_toolbar_height(a) > 0;
    p.screen = platform::screen_available(platform::window_screen(a));
    // The range test must come before the index, since the front window's number may lie outside
    // gAE_A; such a window counts as not editing.
    const bool editing = a >= 0 && size_t(a) < gAE_A.size() && gAE_A[size_t(a)] != 0;
    if (editing && g_editfield > 0) {
        p.field = true;
        // Rows 0 to 3 of the field's cell on tab gAT are top, left, bottom and right, measured
        // from the window; keyboard_palette_rect adds the window's origin.
        p.field_rect =
            platform::make_rect(cell_at(g_editfield, 0, gAT), cell_at(g_editfield, 1, gAT),
                                cell_at(g_editfield, 2, gAT), cell_at(g_editfield, 3, gAT));
        for (int f : kOrderLineFields)
            if (a == kSellingWindow && gAT == kSalesOrderTab && g_editfield == f) {
                p.order_line = true;
                p.order_line_bottom = platform::control_bounds(a, kEditFieldControl).bottom;
            }
    }
    return p;
}

// Reads the live window, so it must run before the toolbar is closed or resized. Bottom is not
// saved, because TBIcons works the height out again when it reopens the toolbar.
void record_toolbar_position() {
    const Rect b = platform::window_bounds(kFloatingToolbarWindow);
    cell_at(kToolbarCell, 0, 0) = b.top;
    cell_at(kToolbarCell, 1, 0) = b.left;
    cell_at(kToolbarCell, 3, 0) = b.right;
}

// The horizontal toolbar's buttons move right of its drag strip.
void clear_drag_strip() {
    constexpr int w = kFloatingToolbarWindow;
    auto shift = [](int control) {
        if (!platform::control_exists(w, control)) return;
        Rect r = platform::control_bounds(w, control);
        r.left = int16_t(r.left + platform::kDragStripWidth);
        r.right = int16_t(r.right + platform::kDragStripWidth);
        platform::set_control_bounds(w, control, r);
    };
    // Button and label numbers may have gaps, which shift skips, so the whole of both ranges can
    // be walked.
    for (int b = kFirstFloatingButton; b < kFirstFloatingButton + 100; ++b)
        shift(b);
    for (int label = 0; label <= kLastToolbarLabel; ++label)
        shift(label);
    // The window grows by the same strip so the last button still fits. gTBwidth grows with it
    // because zoomToolBar sizes the expanded toolbar from that value.
    const Rect b = platform::window_bounds(w);
    platform::size_window(w, b.width() + platform::kDragStripWidth, b.height());
    gTBwidth = int16_t(gTBwidth + platform::kDragStripWidth);
}

} // namespace

Rect keyboard_palette_rect(int type, const KeyboardPlacement& at) {
    const Rect& a = at.bounds;
    const Rect& s = at.screen;
    // T is the screen line from which field cells are measured: 25 below the window's top, and 45
    // more under a toolbar. A window top of 100 gives 125, or 170 with a toolbar.
    const int T = a.top + 25 + (at.toolbar ? 45 : 0);
    const Rect& f = at.field_rect;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (type == 1) {
        constexpr int kW = kNumberPadWidth, kH = kNumberPadHeight;
        if (at.field) {
            top = T + f.bottom + 12;
            left = a.left + f.left;
            bottom = top + kH;
            right = left + kW;
            // With no room below, the pad flips so that its bottom meets the field's top. For T
            // 625 and a field from 40 to 60, it would span 697 to 967; on a screen ending at 900
            // it spans 395 to 665.
            if (bottom > s.bottom) {
                top = T + f.top - kH;
                bottom = T + f.top;
            }
            if (right > s.right) {
                left = s.right - kW;
                right = left + kW;
            }
            // Runs last among the field rules, so it replaces the vertical place found above,
            // flipped or not, and keeps left and right.
            if (at.order_line) {
                top = T + at.order_line_bottom;
                bottom = top + kH;
            }
        } else if (at.window == kAddToOrderWindow || at.window == kSessionWindow ||
                   at.window == kReconcileWindow) {
            // The pad stands 18 to the right of these windows and takes on their height, except
            // beside the reconcile window, where it keeps its own.
            top = a.top;
            left = a.left + a.width() + 18;
            bottom = at.window == kReconcileWindow ? top + kH : a.top + a.height();
            right = left + kW;
        } else {
            top = s.top;
            left = s.left;
            right = left + kW;
            bottom = top + kH;
        }
        // Moving the top alone would squash the pad, so the bottom is set again too; a pad
        // stretched to its window's height returns to kH here.
        if (top < kLowestPaletteTop) {
            top = kLowestPaletteTop;
            bottom = kLowestPaletteTop + kH;
        }
    } else {
        constexpr int kW = kKeyboardWidth, kH = kKeyboardHeight;
        // Used only when no field is being edited: a screen whose right edge is 1024 gives a
        // keyboard 1024 wide instead of 1260.
        const int K = std::min<int>(s.right, kW);
        if (at.field) {
            top = T + f.bottom + 12;
            bottom = top + kH;
            // Starts from the window's left edge rather than the field's, unlike the number pad.
            left = a.left + (at.window == kSellingWindow ? 12 : 0);
            right = left + kW;
            if (bottom > s.bottom) {
                top = T + f.top - kH;
                bottom = T + f.top;
            }
            if (right > s.right) {
                left = s.right - kW;
                right = left + kW;
            }
        } else {
            if (at.window != kSellingWindow) {
                // Without a toolbar this lands 7 below the window: top 100 and height 400 give T
                // 125 and a keyboard top of 507.
                top = T + a.height() - 18;
                // Too little room below moves the keyboard above the window. With no toolbar and a
                // window top of 400, T is 425, so it spans 141 to 397, ending 3 above the window.
                if (s.bottom - top < kH) top = T - 284;
                left = s.left + (s.width() - K) / 2;
                bottom = top + kH;
                right = left + K;
            } else {
                // The selling window has the keyboard over its own lower edge, inset by 12.
                left = a.left + 12;
                bottom = a.bottom;
                top = bottom - kH;
                right = left + K;
            }
            if (bottom > s.bottom) {
                bottom = s.bottom;
                top = bottom - kH;
            }
        }
        // Checked after the bottom edge, so the lowest allowed top wins when both limits cannot be
        // met.
        if (top < kLowestPaletteTop) {
            top = kLowestPaletteTop;
            bottom = kLowestPaletteTop + kH;
        }
    }
    return platform::make_rect(top, left, bottom, right);
}

// Toggles by the palette's recorded state; any other window number is ignored.
int FloatingWindow(int window) {
    if (window != kKeyboardWindow) return 0;
    // Read before the palette is shown, because this window both decides the placement and gets
    // the port back at the end.
    const int front = platform::front_window();
    switch (window_state(kKeyboardWindow)) {
    case kWindowOpen:
    case 2:
        wipe_keyboard_password();
        close_palette(kKeyboardWindow);
        break;
    case kWindowHidden:
        // A hidden palette returns as it was, with no new placement or keyboard type; those are
        // read only when it is created.
        platform::show_window(kKeyboardWindow);
        g_windowopen_A[kKeyboardWindow] = kWindowOpen;
        break;
    default: {
        if (g_keyboard_on == 0) break;
        const Rect r = keyboard_palette_rect(g_keyboard_type, placement_now(front));
        // On failure the recorded state stays as it was, and the port is still handed back below.
        if (platform::create_window(kKeyboardWindow, platform::WindowKind::KeyPalette, r, "") != 0)
            break;
        auto c = [](int row) { return uint16_t(color_at(kKeyboardCell, row, 0)); };
        platform::set_window_background(kKeyboardWindow, platform::RGBColor{c(0), c(1), c(2)});
        const int opacity = color_at(kKeyboardCell, kOpacityRow, 0);
        platform::set_window_opacity(kKeyboardWindow,
                                     opacity < kLowestOpacity ? kFallbackOpacity : opacity / 100.0);
        // The builders are given no window, so the palette must be the port while they run; the
        // previous port is restored afterwards.
        const int port = platform::port_window();
        platform::set_port_window(kKeyboardWindow);
        wipe_keyboard_password();
        if (g_keyboard_type == 1)
            build_number_keyboard();
        else
            build_onscreen_keyboard();
        platform::set_port_window(port);
        g_windowopen_A[kKeyboardWindow] = kWindowOpen;
        platform::show_window(kKeyboardWindow);
        break;
    }
    }
    if (front > 0 && platform::window_exists(front)) platform::set_port_window(front);
    return 0;
}

int TBIcons() {
    constexpr int w41 = kFloatingToolbarWindow;
    // Both tests are needed: a state that says open for a window that no longer exists leads to a
    // fresh toolbar instead of a close.
    if (window_state(w41) != kWindowClosed && platform::window_exists(w41)) {
        record_toolbar_position();
        platform::close_window(w41);
        g_windowopen_A[w41] = kWindowClosed;
        // Reads backwards: 0 is set when the toolbar is removed and 1 when it is shown.
        g_no_toolbar = 0;
        set_toolbar_room({});
        platform::menu_item_set_title(kDocumentMenu, kToolbarMenuItem, "Show Toolbar");
    } else {
        const Rect screen = platform::screen_bounds();
        const Rect usable = platform::screen_available_bounds();
        int top = cell_at(kToolbarCell, 0, 0);
        int left = cell_at(kToolbarCell, 1, 0);
        int right = cell_at(kToolbarCell, 3, 0);
        // Only top is tested, but all three values are replaced together, giving a width of 1640.
        if (top > screen.bottom || top < 0) { // a saved position off the screen
            top = usable.top + 2;
            left = 20;
            right = 1660;
        }
        top = std::max<int>(top, usable.top); // never over the menu bar
        int bottom = top + 72;
        const bool vertical = gTBorientation == 1;
        if (vertical) {
            // 90 leaves room for the widest vertical toolbar, which is 87.
            if (left > screen.right) left = screen.right - 90;
            right = left + (toolbar_icons() == 1 ? 55 : toolbar_icons() == 2 ? 87 : 61);
            if (top < kLowestPaletteTop) top = kLowestPaletteTop;
            bottom = top + 1; // the button grid gives the window its height
        } else {
            bottom = top + (toolbar_icons() == 1 ? 55 : 72);
        }
        const Rect r = platform::make_rect(top, left, bottom, right);
        const auto kind =
            vertical ? platform::WindowKind::FloatingPalette : platform::WindowKind::StripPalette;
        // Nothing shared has changed yet, so a failure leaves the state, the reserved room and the
        // menu title as they were.
        if (platform::create_window(w41, kind, r, "toolbar") != 0) return 0;
        const int port = platform::port_window();
        platform::set_port_window(w41);
        up::SetToolbarIcons();
        up::ToolBar(0, int16_t(r.width()), int16_t(r.height()), int16_t(gTBarray_A.size() - 1),
                kFirstFloatingButton, int16_t(vertical ? 1 : 0));
        // Must follow ToolBar, since only controls that already exist are shifted.
        if (!vertical) clear_drag_strip();
        g_windowopen_A[w41] = kWindowOpen;
        if (toolbar_icons() == 1)
            platform::set_window_background(w41, platform::RGBColor{60395, 60395, 60395});
        platform::show_window(w41);
        if (port > 0) platform::set_port_window(port);
        g_no_toolbar = 1;
        // Measured from the window rather than r, because the window may have been widened since r
        // was computed.
        set_toolbar_room(platform::window_bounds(w41));
        platform::menu_item_set_title(kDocumentMenu, kToolbarMenuItem, "Remove Toolbar");
    }
    up::update_menu(int16_t(platform::front_window()));
    return 0;
}

int toolbar_moved() {
    constexpr int w41 = kFloatingToolbarWindow;
    // Collapsed, removed or hidden, the toolbar keeps no room.
    if (g_toolbar_room.empty() || g_toolbar_zoom == 1 || window_state(w41) == kWindowClosed ||
        !platform::window_visible(w41))
        return 0;
    // Updates the reserved room only; the saved position is written when the toolbar is removed or
    // zoomed in layout mode.
    return set_toolbar_room(platform::window_bounds(w41));
}

int zoomToolBar(int mode) {
    constexpr int w41 = kFloatingToolbarWindow;
    const bool small = toolbar_icons() == 1;
    if (mode == 1) {
        // Saved before resizing, so the stored right edge is the one from before the zoom. This
        // mode leaves g_toolbar_zoom and the reserved room alone.
        record_toolbar_position();
        platform::size_window(w41, gTBwidth, std::max<int>(78, g_toolbar_depth));
    } else if (g_toolbar_zoom == 1) {
        // For a vertical toolbar gTBwidth is its length, so it is passed as the height.
        if (gTBorientation == 1)
            platform::size_window(w41, small ? 55 : 88, gTBwidth);
        else // never shallower than its buttons and labels need
            platform::size_window(w41, gTBwidth, std::max<int>(small ? 55 : 72, g_toolbar_depth));
        g_toolbar_zoom = 0;
        // Comes after the resize and after the flag is cleared, so the full size is reserved and
        // toolbar_moved can follow later moves.
        set_toolbar_room(platform::window_bounds(w41));
    } else {
        platform::size_window(w41, small ? 55 : 88, small ? 55 : 72);
        g_toolbar_zoom = 1;
        // An empty room makes toolbar_moved return early, so dragging the collapsed toolbar
        // reserves nothing.
        set_toolbar_room({});
        queue_command(kCloseAllWindowsCommand);
    }
    return 0;
}
