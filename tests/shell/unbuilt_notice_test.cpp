// Operations that are not built yet: a user who reaches one is told on screen, once per name;
// what the program does by itself (timers, start-up, redraws) goes to the console only.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/tab_numbers.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/text.h"
#include "platform/timers.h"
#include "platform/unbuilt.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "shell/startup.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kNoticeSecondLine = 2; // the notice's line that names the operation

// Every operation a menu reaches is built: a stand-in reached by Layout > Save to All Layouts
// (which does nothing itself) plays one that is not.
constexpr const char* kUnbuiltName = "an operation not built yet";
constexpr int16_t kStandInItem = kLayoutSaveToAllLayouts;

class UnbuiltNotice : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        console = home + "/console.log";
        platform::test_set_console_log(console);
        platform::test_reset_unbuilt();
        install_vectors();
        install_unbuilt_notice();
        menu_init();
        platform::menu_item_enable(kLayoutMenu, kStandInItem, true);
        set_command_observer([](int16_t menu, int16_t item) {
            if (menu == kLayoutMenu && item == kStandInItem) unbuilt(kUnbuiltName);
        });
        g_menuNum = g_menuItem = 0;
        g_command_from_user = false;
        gAT = kSalesOrderTab;
        gLM = gEM = g_editfield = 0;
        close_notice();
    }
    void TearDown() override {
        close_notice();
        set_command_observer(nullptr);
        platform::set_unbuilt_notice(nullptr);
        platform::test_set_console_log("");
        TempHome::TearDown();
    }
    void close_notice() {
        // The notice's fade ends it; other tests' timers may run for ever, so the wait is bounded.
        for (int step = 0; step < 100 && window_state(kNoticeWindow) != 0; ++step)
            platform::test_fire_timers();
        platform::close_window(kNoticeWindow);
        g_windowopen_A[kNoticeWindow] = 0;
    }
    // The operation the notice names, empty when no notice is up.
    std::string notice() {
        if (window_state(kNoticeWindow) == 0) return {};
        return platform::control_text(kNoticeWindow, kNoticeSecondLine);
    }
    int console_mentions(const std::string& name) {
        const std::string log = read_text_file(console); // the log is in Unicode
        const std::string line = "not built yet: " + platform::macroman_to_utf8(name);
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    }
    std::string console;
};

TEST_F(UnbuiltNotice, AMenuChoiceNamesTheOperationOnScreenOncePerRun) {
    const std::string name = kUnbuiltName;
    ASSERT_TRUE(platform::menu_choose(kLayoutMenu, kStandInItem));
    menu_actions();
    EXPECT_EQ(notice(), name);
    EXPECT_EQ(console_mentions(name), 1);

    close_notice();
    ASSERT_TRUE(platform::menu_choose(kLayoutMenu, kStandInItem));
    menu_actions();
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(console_mentions(name), 1);
}

TEST_F(UnbuiltNotice, ACommandQueuedWhileTheUserActsIsTheUsers) {
    {
        const platform::UnbuiltUserAction click; // as a button handler queues its command
        queue_command(kLayoutMenu, kStandInItem);
    }
    menu_actions();
    EXPECT_EQ(notice(), kUnbuiltName);
}

TEST_F(UnbuiltNotice, TheProgramsOwnWorkStaysOnTheConsole) {
    // A timer's command.
    queue_command(kLayoutMenu, kStandInItem);
    menu_actions();
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(console_mentions(kUnbuiltName), 1);

    // A redraw inside a user's action, and a drawing routine.
    {
        const platform::UnbuiltUserAction click;
        {
            const platform::UnbuiltQuiet redraw;
            unbuilt("an operation reached by a redraw");
        }
        unbuilt_drawing("a drawing routine");
    }
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(console_mentions("an operation reached by a redraw"), 1);
    EXPECT_EQ(console_mentions("a drawing routine"), 1);

    // Reached first by the program, then by the user: the user is still told.
    {
        const platform::UnbuiltUserAction click;
        unbuilt("an operation reached by a redraw");
    }
    EXPECT_EQ(notice(), "an operation reached by a redraw");
}

} // namespace
