// Closing a numbered window and remembering its position (see window_closing.h).
#include "layout/window_closing.h"

#include "common/front_window.h"
#include "common/platform_wrappers.h"
#include "common/program_names.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/window_placement.h"
#include "platform/prefs.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "tender/card_gateway_window.h"

#include <string>
#include <utility>

namespace {

// Also keeps win_pos inside g_windowrect_A, whose rows end at 200.
constexpr int kLastRememberedWindow = 120;

} // namespace

// The range test runs first because the number indexes g_windowopen_A. A second call for the same
// window finds state 0 and returns without touching the platform window.
int CloseWindow(int16_t window) {
    if (window < 0 || window > kLastWindowNumber || g_windowopen_A[window] == 0) return 0;
    platform::close_window(window);
    g_windowopen_A[window] = 0;
    g_windowtoclose = 0;
    return 0;
}

namespace {

// The card windows keep their bounds in the application preferences as well.
void save_card_window_bounds() {
    const std::pair<int, const std::string*> windows[] = {{kCardLogWindow, &gTransListBoundsKey},
                                                          {kCardGatewayWindow, &gBoundsKey}};
    for (const auto& [window, key] : windows) {
        if (!platform::window_exists(window)) continue;
        CFPrefsSetRect(*key, platform::window_bounds(window));
        platform::prefs_sync();
    }
}

} // namespace

int win_pos(int16_t window) {
    if (window < 0 || window > kLastRememberedWindow) return 0;
    // Both tests are needed: the bounds are read from the platform window, and a closed window
    // keeps its last recorded position.
    if (window_state(window) != 0 && platform::window_exists(window)) {
        // The content bounds, as create_window takes them, so the window reopens exactly here.
        platform::Rect b = platform::window_bounds(window);
        // The order is that of rows 0 to 3 in RectCell and of saved[0] to saved[3] in
        // SetWindowSize; the three must agree.
        const int16_t sides[4] = {b.top, b.left, b.bottom, b.right};
        for (int row = 0; row < 4; ++row) {
            cell_at(window, row, kLiveBoundsLayer) = sides[row];
            cell_at(window, row, kWindowRecordsLayer) = sides[row];
            g_windowrect_A[size_t(window)][size_t(row)] = sides[row];
        }
    }
    // Runs for a closed window too, but not for a number outside 0 to 120, which has already
    // returned.
    save_card_window_bounds();
    return 0;
}

// Numbers 121 and up pass this test, but win_pos returns at once for them.
int window_position(int16_t window) {
    if (window >= 1 && window <= kLastWindowNumber && window_state(window) != 0) win_pos(window);
    return 0;
}
