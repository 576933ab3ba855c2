// Screens over QScreen, with a test list of extra screens in place of the desktop's.
#include "platform/screens.h"

#include "platform/window_internal.h"
#include "platform/windows.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace platform {

using namespace internal;

namespace {

bool g_faked = false;            // tests set the extra screens
// Index 0 here is screen 1, because the main screen is never in the list.
std::vector<TestScreen> g_extra; // the faked screens beside the main one

// The desktop's screens other than the primary one.
std::vector<QScreen*> other_screens() {
    std::vector<QScreen*> out;
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary) out.push_back(s);
    return out;
}

// Shared area in square pixels. Spans 0 to 100 and 80 to 200 share 20 across. Both sides are
// tested before multiplying, since two negative gaps would otherwise give a positive area.
long overlap(const Rect& a, const Rect& b) {
    long w = std::min<long>(a.right, b.right) - std::max<long>(a.left, b.left);
    long h = std::min<long>(a.bottom, b.bottom) - std::max<long>(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

int screen_count() {
    return 1 + int(g_faked ? g_extra.size() : other_screens().size());
}

Rect screen_frame(int index) {
    if (index == 0) return screen_bounds();
    if (index < 0 || index >= screen_count()) return Rect{};
    if (g_faked) return g_extra[size_t(index - 1)].frame;
    return from_qrect(other_screens()[size_t(index - 1)]->geometry());
}

Rect screen_available(int index) {
    if (index == 0) return screen_available_bounds();
    if (index < 0 || index >= screen_count()) return Rect{};
    if (g_faked) return g_extra[size_t(index - 1)].available;
    return from_qrect(other_screens()[size_t(index - 1)]->availableGeometry());
}

int screen_of_rect(const Rect& r) {
    int best = -1;
    long most = 0;
    for (int i = 0; i < screen_count(); ++i) {
        long o = overlap(r, screen_frame(i));
        // Strictly greater, so on a tie the lower-numbered screen wins, and a rectangle that
        // overlaps nothing leaves best at -1.
        if (o > most) {
            most = o;
            best = i;
        }
    }
    return best;
}

int window_screen(int window) {
    if (!window_exists(window)) return 0;
    // Turns the -1 of a window off every screen into 0, so callers can use the result as an index.
    return std::max(0, screen_of_rect(window_bounds(window)));
}

void place_window_on_screen(int window, int index) {
    if (!window_exists(window) || index < 0 || index >= screen_count()) return;
    Rect b = window_bounds(window);
    Rect from = screen_available(window_screen(window));
    Rect to = screen_available(index);
    // Carries the window's offset over: 50 pixels right of its old usable area becomes 50 pixels
    // right of the new one.
    int left = to.left + (b.left - from.left);
    int top = to.top + (b.top - from.top);
    // The outer max wins when the window is larger than the area: with an area from 0 to 800 and a
    // width of 1000, min gives at most -200 and max brings it back to 0, so the left and top edges
    // stay in view.
    left = std::max<int>(to.left, std::min(left, to.right - b.width()));
    top = std::max<int>(to.top, std::min(top, to.bottom - b.height()));
    move_window(window, left, top);
}

void test_set_extra_screens(const std::vector<TestScreen>& screens) {
    g_extra = screens;
    g_faked = !screens.empty();
}

} // namespace platform
