// Window rectangles and cell rectangles (see window_placement.h).
//
// The screen rules of SetWindowSize were written for one screen whose origin is 0, 0: the window
// stays 45 pixels below the screen's top, at least 1 pixel in from its left, and inside its usable
// bottom and right. Here they apply to the screen the rectangle is mostly on, measured from that
// screen's own top left, so a window left on a second screen reopens there.
#include "layout/window_placement.h"

#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/window_numbers.h"
#include "layout/layout_scaling.h"
#include "platform/draw.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"

#include <algorithm>

namespace {

constexpr int kLastSavedWindow = 200;
constexpr int kTopMargin = 45; // below the title bar of a window at the screen's top

// Windows that always open on the main screen: the selling window, the dimming backdrop and the
// desktop window.
bool main_screen_only(int window) {
    return window == kSellingWindow || window == kDimmedBackdropWindow || window == kDesktopWindow;
}

// Windows that keep clear of the floating toolbar: all but the floating ones and the backdrops.
bool clear_of_toolbar(int window) {
    return window != kFloatingToolbarWindow && window != kKeyboardWindow &&
           window != kDimmedBackdropWindow && window != kDesktopWindow;
}

} // namespace

int screen_dimensions() {
    platform::Rect screen = platform::screen_bounds();
    if (screen.width() <= 0 || screen.height() <= 0) return 0; // no main screen
    platform::Rect usable = platform::screen_available_bounds();
    g_bounds = {usable.top, usable.left, usable.bottom, usable.right};
    g_screen_width = static_cast<int16_t>(screen.width());
    g_screen_height = static_cast<int16_t>(screen.height());
    return 0;
}

int SetWindowSize(int mode, int window, platform::Rect& rect, int defaultHeight, int defaultWidth) {
    int top = rect.top, left = rect.left, bottom = rect.bottom, right = rect.right;
    if (window >= 0 && window <= kLastSavedWindow) {
        const auto& saved = g_windowrect_A[size_t(window)];
        top = saved[0];
        left = saved[1];
        bottom = saved[2];
        right = saved[3];
    }
    int screen = main_screen_only(window)
                     ? 0
                     : platform::screen_of_rect(platform::make_rect(top, left, bottom, right));
    if (screen < 0) screen = 0;
    const platform::Rect frame = platform::screen_frame(screen);
    const platform::Rect usable = platform::screen_available(screen);
    // On the main screen the floating toolbar keeps its room.
    platform::Rect room = platform::make_rect(frame.top + kTopMargin, frame.left + 1,
                                              usable.bottom, usable.right);
    if (screen == 0 && clear_of_toolbar(window)) room = room_beside(room, g_toolbar_room);
    const int T = room.top - kTopMargin, Lf = room.left - 1;
    const int B = room.bottom, R = room.right;

    // Moved down or right onto the screen, a saved rectangle keeps its size.
    if (top <= T + kTopMargin - 1) {
        bottom += T + kTopMargin - top;
        top = T + kTopMargin;
    }
    if (left < Lf + 1) {
        right += Lf + 1 - left;
        left = Lf + 1;
    }
    if (bottom <= top) bottom = top + defaultHeight;
    if (right <= left) right = left + defaultWidth;
    if (mode == 1) {
        bottom = top + defaultHeight;
        right = left + defaultWidth;
    }
    // A rectangle never saved has no size of its own: the current one stands for it below.
    switch (mode) {
    case 4:
        left = Lf + (R - Lf - defaultWidth) / 2;
        right = left + defaultWidth;
        bottom = top + defaultHeight;
        break;
    case 3:
    case 2:
        if (mode == 3 || g_pref_A[kPrefCenterWindows] == 1) { // preference 45: centre windows
            int w = right - left;
            left = Lf + (R - Lf - w) / 2;
            right = left + w;
        }
        break;
    default:
        break;
    }
    if (bottom > B) {
        int h = bottom - top;
        bottom = B;
        top = B - h;
        if (top <= T + kTopMargin - 1) {
            top = T + kTopMargin;
            bottom = std::min(top + defaultHeight, B);
        }
    }
    if (right > R) {
        int w = right - left;
        right = R;
        left = R - w;
        if (left < Lf + 1) {
            left = Lf + 1;
            right = std::min(left + defaultWidth, R);
        }
    }
    rect = platform::make_rect(top, left, bottom, right);
    gMT = 0;
    return 0;
}

int RectCell(int cell, int layer, platform::Rect& rect) {
    rect = platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                               cell_at(cell, 2, layer), cell_at(cell, 3, layer));
    return 0;
}

int copyCell(int fromCell, int toCell, int fromLayer, int toLayer) {
    for (int row = 0; row < 4; ++row)
        cell_at(toCell, row, toLayer) = cell_at(fromCell, row, fromLayer);
    return 0;
}

int CheckBinding(int cell, int layer) {
    if (font_at(cell, 3, layer) == 1 || cell_at(cell, 5, layer) != 1)
        return 0; // a grid column, or not anchored
    const int old_left = cell_at(cell, 1, layer);
    int left = old_left <= 0 ? 1 : old_left;
    const int W = platform::port_rect().width();
    const int distance = W - left;
    font_at(cell, 5, layer) = int16_t(distance);
    left = W - distance;
    cell_at(cell, 1, layer) = int16_t(left);
    cell_at(cell, 3, layer) = int16_t(cell_at(cell, 3, layer) - old_left + left);
    return 0;
}

int BindAll() {
    for (int cell = 1; cell <= 100; ++cell) {
        CheckBinding(cell, gAT);
        CheckBinding(cell, gAT + 10);
    }
    return 0;
}
