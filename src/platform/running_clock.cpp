// Running clocks: static texts refreshed by one timer while any exists (see running_clock.h).
#include "platform/running_clock.h"

#include "platform/clock.h"
#include "platform/timers.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The clocks wake once a second, just after the second turns, so the shown second never lags
// and nothing wakes in between.
constexpr double kPastTheSecond = 0.005;

std::vector<std::pair<int, int>> g_clocks; // (window, control)
int g_timer = 0;
double g_test_period = 0; // tests: refresh every this many seconds instead (0: on the second)

void refresh();

void arm() {
    const double wait = g_test_period > 0 ? g_test_period : seconds_to_next_second(kPastTheSecond);
    g_timer = start_timer(wait, 0, [] {
        g_timer = 0; // a one-shot timer is gone once it fired
        refresh();
    });
}

void refresh() {
    const std::string text = clock_text_of(now_seconds_1904());
    std::erase_if(g_clocks,
                  [](const std::pair<int, int>& c) { return !control_exists(c.first, c.second); });
    for (const auto& [window, control] : g_clocks)
        if (control_text(window, control) != text) set_control_text(window, control, text);
    if (g_clocks.empty()) {
        if (g_timer != 0) stop_timer(g_timer);
        g_timer = 0;
    } else if (g_timer == 0 || !timer_running(g_timer)) {
        arm();
    }
}

} // namespace

std::string clock_text_of(int64_t seconds_1904) {
    int64_t of_day = seconds_1904 % 86400;
    if (of_day < 0) of_day += 86400;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", int(of_day / 3600), int(of_day / 60 % 60),
                  int(of_day % 60));
    return buf;
}

int create_running_clock(int window, int control, const Rect& bounds, const ControlFont& font) {
    int err = create_control(window, control, ControlKind::StaticText, bounds,
                             clock_text_of(now_seconds_1904()));
    if (err != 0) return err;
    set_control_font(window, control, font);
    g_clocks.emplace_back(window, control);
    if (g_timer == 0 || !timer_running(g_timer)) arm();
    return 0;
}

void tick_running_clocks() {
    refresh();
}

void test_set_running_clock_period(double seconds) {
    g_test_period = seconds;
}

} // namespace platform
