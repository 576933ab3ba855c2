#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace platform {

namespace {

std::atomic<bool> g_frozen{false};   // set by tests
std::atomic<int64_t> g_frozen_at{0}; // the frozen moment

} // namespace

int64_t now_seconds_1904() {
    if (g_frozen) return g_frozen_at;
    auto unix_now = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::time_t t = static_cast<std::time_t>(unix_now);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int64_t>(unix_now) + local.tm_gmtoff + kSeconds1904To1970;
}

void test_set_now_1904(int64_t seconds) {
    g_frozen_at = seconds;
    g_frozen = true;
}

void test_release_now() {
    g_frozen = false;
}

} // namespace platform
