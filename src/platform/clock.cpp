#include "platform/clock.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace platform {

namespace {

std::atomic<bool> g_frozen{false};   // set by tests
std::atomic<int64_t> g_frozen_at{0}; // the frozen moment

constexpr const char* kZoneFile = "/etc/localtime";
constexpr const char* kZoneFromFile = ":/etc/localtime"; // TZ naming the zone file itself

void read_zone_file() {
    // TZ set to the same text makes tzset keep what it read; another text first makes it read
    // the file again.
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    ::setenv("TZ", kZoneFromFile, 1);
    ::tzset();
}

} // namespace

double seconds_to_next_second(double past) {
    using namespace std::chrono;
    const auto into =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() % 1000000;
    return double(1000000 - into) / 1e6 + past;
}

void settle_time_zone() {
    static bool settled = false;
    if (settled) return;
    settled = true;
    if (const char* tz = std::getenv("TZ"); tz != nullptr && std::string_view(tz) != kZoneFromFile)
        return; // a zone the user set: tzset keeps it without looking at any file
    read_zone_file();
    // The zone file is replaced (or its link moved) when the system's zone changes.
    auto* watch = new QFileSystemWatcher(QCoreApplication::instance());
    watch->addPath(QString::fromLatin1(kZoneFile));
    watch->addPath(QStringLiteral("/etc"));
    const auto changed = [watch] {
        read_zone_file();
        if (!watch->files().contains(QString::fromLatin1(kZoneFile)))
            watch->addPath(QString::fromLatin1(kZoneFile)); // a replaced file drops its watch
    };
    QObject::connect(watch, &QFileSystemWatcher::fileChanged, changed);
    QObject::connect(watch, &QFileSystemWatcher::directoryChanged, changed);
}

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
