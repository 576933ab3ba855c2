// The kiosk link through a recording stand-in program: which event reaches it when, the pending
// flag, the retry and time-out, the exact process name, command 3002 and the order-file trigger.
#include "exports_fixture.h"

#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "exchange/kiosk_link.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "storage/preferences.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

class KioskLink : public ExportsTest {
protected:
    void SetUp() override {
        ExportsTest::SetUp();
        log = home + "/kiosk.log";
        use_program("cat >> '" + log + "'; echo --- >> '" + log + "'");
        g_doVUSK = 1;
    }
    void TearDown() override {
        platform::prefs_remove(kKioskProgramSetting);
        platform::prefs_remove(kKioskFileStampSetting);
        platform::close_window(kSellingWindow);
        ExportsTest::TearDown();
    }
    // A stand-in kiosk program running this shell text.
    void use_program(const std::string& body) {
        const std::string path = home + "/kiosk.sh";
        write_text_file(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0700);
        platform::set_pref_text(kKioskProgramSetting, path);
    }
    // The requests the program received, in order ("" when none), and forgets them.
    std::vector<std::string> requests() {
        std::vector<std::string> out;
        const std::string text = file_bytes(log);
        size_t at = 0, next;
        while ((next = text.find("---\n", at)) != std::string::npos) {
            out.push_back(text.substr(at, next - at));
            at = next + 4;
        }
        platform::remove_file(log);
        return out;
    }
    static std::string event(const std::string& text) {
        return "request=event\napplication=VUSK-X POS\ntext=" + text + "\n";
    }
    std::string log;
};

TEST_F(KioskLink, EventsFollowTheLinkAndThePendingFlag) {
    struct Case {
        int16_t link, pending_before;
        int code;
        const char* sent; // nullptr: nothing reaches the program
        int16_t pending_after;
    } cases[] = {
        {1, 0, kKioskOrderStarted, "OrderStarted", 1},
        {0, 0, kKioskOrderStarted, nullptr, 1}, // the flag is set with the link off too
        {1, 1, kKioskOrderReleased, "ReleaseOrder", 0},
        {1, 1, kKioskOrderCancelled, "CancelOrder", 0},
        {1, 0, kKioskOrderCancelled, nullptr, 0}, // nothing announced: nothing to cancel
        {0, 1, kKioskOrderCancelled, nullptr, 0},
        {1, 1, kKioskOrderHasError, "OrderHasError", 1},
        {1, 0, kKioskNothing, nullptr, 0},
        {1, 0, 1999, nullptr, 0},
    };
    for (const Case& c : cases) {
        g_doVUSK = c.link;
        g_cancelVUSK = c.pending_before;
        const int fronts = platform::test_front_requests();
        EXPECT_EQ(doVUSKscript(c.code), 0);
        // The kiosk program keeps the front only once it has released the order.
        EXPECT_EQ(platform::test_front_requests() - fronts, c.code == kKioskOrderReleased ? 0 : 1)
            << c.code;
        const std::vector<std::string> got = requests();
        if (c.sent)
            EXPECT_EQ(got, std::vector<std::string>{event(c.sent)}) << c.code;
        else
            EXPECT_TRUE(got.empty()) << c.code;
        EXPECT_EQ(g_cancelVUSK, c.pending_after) << c.code;
    }
    g_doVUSK = 0;
    const int fronts = platform::test_front_requests();
    doVUSKscript(kKioskActivate); // sent with the link off too
    EXPECT_EQ(platform::test_front_requests() - fronts, 1);
    EXPECT_EQ(requests(), std::vector<std::string>{"request=activate\napplication=VUSK-X POS\n"});
}

TEST_F(KioskLink, AFailedOrSlowProgramIsTriedOnceMoreThenLogged) {
    use_program("cat >> '" + log + "'; echo --- >> '" + log + "'; exit 3");
    doVUSKscript(kKioskOrderHasError);
    EXPECT_EQ(requests().size(), 2u);
    EXPECT_NE(console().find("Kiosk Program"), std::string::npos);

    g_kiosk_timeout_ms = 200;
    use_program("cat >> '" + log + "'; echo --- >> '" + log + "'; sleep 5");
    doVUSKscript(kKioskOrderHasError);
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(KioskLink, OnlyAProcessOfExactlyThatNameCounts) {
    // A copy of `sleep` named as the kiosk application, running.
    const std::string program = home + "/VUSK-X POS";
    ASSERT_EQ(platform::copy_file("/bin/sleep", program), 0);
    ::chmod(program.c_str(), 0700);
    char arg0[] = "VUSK-X POS";
    char arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    // The child takes the program's name only once it has started it: wait for that.
    for (int i = 0; i < 500 && IsAppRunning("VUSK-X POS") == 0; ++i)
        ::usleep(10000);
    EXPECT_EQ(IsAppRunning("VUSK-X POS"), 1);
    EXPECT_EQ(IsAppRunning("VUSK-X"), 0);
    EXPECT_EQ(IsAppRunning("vusk-x pos"), 0);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(IsAppRunning("VUSK-X POS"), 0);
}

TEST_F(KioskLink, TheOrderRequestNeedsTheLinkAndTheSellingWindow) {
    const auto run = [](int16_t number) {
        queue_command(number);
        menu_actions();
    };
    g_doVUSK = 0;
    run(3002);
    EXPECT_FALSE(command_pending());
    EXPECT_TRUE(requests().empty());

    g_doVUSK = 1; // window 1 is closed
    run(3002);
    EXPECT_FALSE(command_pending());
    EXPECT_EQ(g_import_vuskorder, 0);
    EXPECT_EQ(requests(), std::vector<std::string>{event("OrderHasError")});
}

TEST_F(KioskLink, EachOrderFileTriggersTheRequestOnce) {
    platform::create_window(kSellingWindow, platform::WindowKind::Document,
                            platform::make_rect(40, 40, 400, 600), "Order");
    platform::select_window(kSellingWindow);
    gAT = kHomeTab;
    const std::string file = folder_file(kStationFolder, "VuskOrderFile");
    const auto look = [] {
        reset_command_queue();
        g_vusk_last_look = 0; // a second has passed
        kiosk_order_file_watch();
        return g_menuNum;
    };
    EXPECT_EQ(look(), 0); // no file
    write_text_file(file, "h1\th2\n");
    EXPECT_EQ(look(), 3002);
    EXPECT_EQ(look(), 0);                                   // the same file is not tried twice
    ASSERT_EQ(platform::replace_file(file, "h1\th2\n"), 0); // the same bytes, a new file
    EXPECT_EQ(look(), 3002);
    ASSERT_EQ(platform::replace_file(file, "h1\th2\th3\n"), 0);
    gAT = kSalesOrderTab; // not on the home tab
    EXPECT_EQ(look(), 0);
    gAT = kHomeTab;
    gLM = 1; // layout mode
    EXPECT_EQ(look(), 0);
    gLM = 0;
    g_doVUSK = 0;
    EXPECT_EQ(look(), 0);
    g_doVUSK = 1;
    EXPECT_EQ(look(), 3002);
}

} // namespace
