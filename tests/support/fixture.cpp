#include "support/fixture.h"

#include "common/front_window.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/queued_writes.h"
#include "platform/running_clock.h"
#include "platform/testing.h"
#include "platform/windows.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

void TempHome::SetUp() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lorvik-test-XXXXXX").string();
    home = ::mkdtemp(tmpl.data());
    documents = home + "/Documents";
    desktop = home + "/Desktop";
    preferences = home + "/Preferences";
    shared = home + "/Shared";
    database = documents + "/Lorvik Database";
    for (const auto& d : {documents, desktop, preferences, shared, database})
        std::filesystem::create_directories(d);
    using platform::SpecialFolder;
    platform::set_special_folder(SpecialFolder::Documents, documents);
    platform::set_special_folder(SpecialFolder::Desktop, desktop);
    platform::set_special_folder(SpecialFolder::Preferences, preferences);
    platform::set_special_folder(SpecialFolder::Shared, shared);
    platform::test_set_console_log(home + "/console.log");
    platform::test_set_prefs_file(preferences + "/com.lorvik.Lorvik.conf");
    platform::test_set_ticks(1000);
    // Every test's clock starts at the same tick: the last test's last press is not this one's
    // first click's double.
    platform::test_forget_presses();
    platform::test_set_running_clock_period(0.25);
}

void TempHome::TearDown() {
    // The test's queued writes land in its own home, not in the next test's: a failure of one
    // was the test's to look at.
    platform::test_set_flush_delay(0);
    platform::settle_queued_writes();
    (void)platform::taken_failures();
    platform::test_release_ticks();
    platform::test_set_console_log({});
    platform::test_set_prefs_file(home + "/released.conf"); // never the user's own
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

void write_text_file(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string notice() {
    constexpr int kNoticeFirstLine = 1; // the notice's first text
    if (!platform::control_exists(kNoticeWindow, kNoticeFirstLine)) return {};
    const std::string text = platform::control_text(kNoticeWindow, kNoticeFirstLine);
    return text.empty() || text[0] != '\r' ? text : text.substr(1);
}

void close_notice() {
    if (platform::window_exists(kNoticeWindow)) platform::close_window(kNoticeWindow);
    g_windowopen_A[kNoticeWindow] = 0;
}
