// Floating windows (the toolbar, palettes, notices) stay above the program's other windows on a
// real X server with no window manager, where stacking hints count for nothing: a window opened
// or brought forward later does not cover them. The test starts its own Xvfb and runs its second
// half there, in a fresh process of this suite.
#include "platform/testing_gui.h"
#include "platform/window_internal.h"
#include "platform/windows.h"
#include "support/fixture.h"

#include <QApplication>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

constexpr const char* kChildVariable = "LORVIK_STACKING_CHILD";

bool on_path(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The X window ids of the root's children, bottom to top.
std::vector<unsigned long> stacking() {
    std::vector<unsigned long> ids;
    FILE* p = ::popen("xwininfo -root -children 2>/dev/null", "r");
    if (!p) return ids;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        unsigned long id = 0;
        if (std::sscanf(line, " 0x%lx", &id) == 1) ids.push_back(id);
    }
    ::pclose(p);
    // xwininfo lists the top of the stack first.
    return {ids.rbegin(), ids.rend()};
}

int level(const std::vector<unsigned long>& order, int window) {
    const unsigned long id = (unsigned long)internal::window_widget(window)->winId();
    for (size_t k = 0; k < order.size(); ++k)
        if (order[k] == id) return int(k);
    return -1;
}

void settle() {
    for (int k = 0; k < 20; ++k) {
        test_pump_events(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(FloatingStack, ToolbarStaysAboveWindowsOpenedLaterUnderX) {
    if (std::getenv(kChildVariable)) GTEST_SKIP() << "the child runs the half below";
    if (!on_path("Xvfb") || !on_path("xwininfo")) GTEST_SKIP() << "no Xvfb here";
    int display = 130;
    while (display < 200 && (std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock") ||
                             std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display))))
        ++display;
    const std::string name = ":" + std::to_string(display);
    const pid_t xvfb = ::fork();
    ASSERT_GE(xvfb, 0);
    if (xvfb == 0) {
        ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    for (int k = 0; k < 200 && !std::filesystem::exists(socket); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string(kChildVariable) + "=1 QT_QPA_PLATFORM=xcb DISPLAY=" +
                                name + " '" + self +
                                "' --gtest_filter=FloatingStack.InAnXSession >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ::kill(xvfb, SIGTERM);
    ::waitpid(xvfb, nullptr, 0);
    EXPECT_EQ(status, 0) << "the X half failed: run " << command;
}

TEST(FloatingStack, InAnXSession) {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "run by the test above under Xvfb";
    ASSERT_EQ(create_window(41, WindowKind::StripPalette, make_rect(30, 0, 85, 843), "toolbar"), 0);
    show_window(41);
    ASSERT_EQ(create_window(1, WindowKind::Document, make_rect(0, 0, 700, 1000), "Selling"), 0);
    select_window(1);
    settle();
    EXPECT_GT(level(stacking(), 41), level(stacking(), 1)) << "brought forward";
    ASSERT_EQ(create_window(2, WindowKind::Dialog, make_rect(20, 100, 400, 700), "Session"), 0);
    show_window(2);
    settle();
    EXPECT_GT(level(stacking(), 41), level(stacking(), 2)) << "opened later";
    bring_all_windows_forward();
    settle();
    EXPECT_GT(level(stacking(), 41), level(stacking(), 1)) << "all brought forward";
    // A notice beside the window it is for, reaching over its edge at the screen's bottom, is
    // not covered when that window is brought forward again.
    ASSERT_EQ(create_window(3, WindowKind::Notice, make_rect(668, 0, 768, 1000), "No order"), 0);
    show_window(3);
    select_window(1);
    settle();
    EXPECT_GT(level(stacking(), 3), level(stacking(), 1)) << "the notice";
    for (int w : {3, 2, 1, 41})
        close_window(w);
}

} // namespace
