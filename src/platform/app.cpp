#include "platform/app.h"

#include "platform/card_masking.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/x11_desktop.h"

#include <QApplication>
#include <QDateTime>
#include <QHostInfo>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::optional<uint32_t> g_fixed_ticks; // set by tests
std::mutex g_console_mutex;
std::string g_log_override; // tests may send the log elsewhere
std::vector<int> g_claims;  // open lock files of claim_single_run, held until the process ends

} // namespace

bool app_init(int& argc, char** argv) {
    if (QCoreApplication::instance()) return true;
    // Window images go to the X server in the request, not through shared memory: a shared
    // image has to be waited for before it is drawn into again, an extra round trip and wake-up
    // for every repaint, also the running clock's every second at an idle till. A redraw sends
    // only what it changed, so the copies stay small.
    qputenv("QT_XCB_NO_MITSHM", "1");
    new QApplication(argc, argv); // lives for the process
    QCoreApplication::setOrganizationName("Lorvik");
    QCoreApplication::setApplicationName("Lorvik");
    install_input_state_filter();
    internal::install_x11_desktop_fixes();
    settle_time_zone();
    // A steady text cursor: a blinking one wakes the program twice a second for as long as a
    // field has the focus, at a till that may stand idle all day.
    QApplication::setCursorFlashTime(0);
    return true;
}

bool app_running() {
    return QCoreApplication::instance() != nullptr;
}

uint32_t tick_count() {
    if (g_fixed_ticks) return *g_fixed_ticks;
    using clock = std::chrono::steady_clock;
    static const clock::time_point start = clock::now();
    auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - start);
    return uint32_t(elapsed.count() * 60 / 1000000);
}

void test_set_ticks(uint32_t ticks) {
    g_fixed_ticks = ticks;
}

void test_advance_ticks(uint32_t delta) {
    g_fixed_ticks = (g_fixed_ticks ? *g_fixed_ticks : tick_count()) + delta;
}

void test_release_ticks() {
    g_fixed_ticks.reset();
}

std::string console_log_path() {
    if (!g_log_override.empty()) return g_log_override;
    std::string prefs = special_folder(SpecialFolder::Preferences);
    if (prefs.empty()) return {};
    return join_path(join_path(prefs, "Lorvik_Prefs"), "Lorvik.log");
}

void test_set_console_log(const std::string& path) {
    g_log_override = path;
}

// Every console and log line of the program passes here, so this is where card numbers are
// masked: no caller has to remember it.
void console_line(const std::string& text) {
    std::string line = macroman_to_utf8(mask_card_digits(text));
    std::lock_guard<std::mutex> lock(g_console_mutex);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::string log = console_log_path();
    if (log.empty() || !is_folder(parent_of(log))) return;
    std::string stamped =
        QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() + " " + line + "\n";
    append_file(log, stamped);
}

std::string application_folder() {
    if (!QCoreApplication::instance()) return {};
    return QCoreApplication::applicationDirPath().toStdString();
}

int claim_single_run(const std::string& lock_path) {
    // An open file description lock: it conflicts with every other open of the file, in this
    // process too, works across the stations of a network share, and goes with the process.
    int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return kIoErr;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
        g_claims.push_back(fd);
        return 1;
    }
    const int err = errno;
    ::close(fd);
    return err == EAGAIN || err == EACCES ? 0 : kIoErr;
}

void test_release_claims() {
    for (int fd : g_claims)
        ::close(fd);
    g_claims.clear();
}

std::string machine_name() {
    return utf8_to_macroman(QHostInfo::localHostName().toStdString());
}

std::string user_short_name() {
    if (passwd* pw = ::getpwuid(::getuid())) return utf8_to_macroman(pw->pw_name);
    return {};
}

} // namespace platform
