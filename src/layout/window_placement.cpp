#include "layout/window_placement.h"

#include "platform/windows.h"

int screen_dimensions() {
    platform::Rect screen = platform::screen_bounds();
    if (screen.width() <= 0 || screen.height() <= 0) return 0; // no main screen
    platform::Rect usable = platform::screen_available_bounds();
    g_bounds = {usable.top, usable.left, usable.bottom, usable.right};
    g_screen_width = static_cast<int16_t>(screen.width());
    g_screen_height = static_cast<int16_t>(screen.height());
    return 0;
}
