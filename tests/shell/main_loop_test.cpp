// The main loop's periodic work on a set clock, the menu and dialog vectors, and the quit
// question's texts.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "drawer/authorisation_window.h"
#include "drawer/edit_mode.h"
#include "drawer/session_files.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/event_routing.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "shell/startup.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"
#include "touchkeys/touchkeys_state.h"

#include <gtest/gtest.h>

#include <csignal>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> g_ran; // commands that reached their case

// Set as the command observer, so g_ran lists the menu number and item of the commands in running
// order.
void record(int16_t number, int16_t item) {
    g_ran.emplace_back(number, item);
}

// Fixture for the timed work. The clock is held at 1000 and the stamps are zeroed; a test sets the
// stamp it needs and moves the clock with at(), which makes one pass of check_events, so the
// results don't depend on real time.
class Loop : public ::testing::Test {
protected:
    void SetUp() override {
        platform::test_set_ticks(1000);
        install_vectors();
        g_ran.clear();
        set_command_observer(record);
        // The queue, the preferences and the notices as at start-up; the loop's timers idle.
        reset_command_queue();
        reset_preferences();
        reset_notices();
        g_program_active = 1;
        gAT = kSalesOrderTab;
        gLM = 0;
        gWR = 0;
        gactiveWnd = 0;
        gSaveOrderTick = gLastKeyTick = gSoundTick = gLastModifierTick = gLastTickfade = 0;
        gRemoteCheck = gCartCheck = 0;
        gCartCheckInterval = 0;
        g_fadeon = 0;
        g_fade = 0;
        g_mouse_moved = 0;
        g_mousex = g_mousey = 0;
        g_windowtoclose = 0;
        g_print_invoice = 0;
        clear_swipe_capture();
    }
    void TearDown() override {
        set_command_observer(nullptr);
        platform::test_clear_mouse();
        platform::test_release_ticks();
    }
    void at(uint32_t tick) {
        platform::test_set_ticks(tick);
        check_events();
    }
};

TEST_F(Loop, OnlyTheSecondOfTwoMenuChoicesRuns) {
    // Both choices arrive before a pass, and the pending command is a single menu number and item,
    // so 3,7 overwrites 3,4 and one command runs.
    platform::deliver_menu_choice(3, 4);
    platform::deliver_menu_choice(3, 7);
    check_events();
    ASSERT_EQ(g_ran.size(), 1u);
    EXPECT_EQ(g_ran[0], std::make_pair(3, 7));
    EXPECT_FALSE(command_pending());
}

TEST_F(Loop, MenuChoiceMakesTheProgramActive) {
    g_program_active = 0;
    // No pass runs here: the delivery itself sets the active flag and queues the command. Without
    // the flag, the timed work would stay switched off after the choice.
    platform::deliver_menu_choice(5, 1);
    EXPECT_EQ(g_program_active, 1);
    EXPECT_EQ(g_menuNum, 5);
    EXPECT_EQ(g_menuItem, 1);
}

TEST_F(Loop, DialogEventIsRecordedForTheEndOfThePass) {
    platform::deliver_dialog_event(1, 1903);
    EXPECT_EQ(gdialogevent, 1);
    EXPECT_EQ(gdialogid, 1903);
    gdialogevent = 0;
}

TEST_F(Loop, UnfinishedSwipeEndsAfter200Ticks) {
    g_creditcard_scanned = 1;
    // The limit has to be exceeded, not just reached: at 1200 exactly 200 ticks have passed and
    // the capture goes on, at 1201 it is dropped.
    gLastCardScan = 1000;
    g_cctrackdata = ";41111";
    g_cctrackdata2 = ";4";
    at(1200);
    EXPECT_EQ(g_creditcard_scanned, 1);
    at(1201);
    EXPECT_EQ(g_creditcard_scanned, 0);
    EXPECT_EQ(gLastCardScan, 0u);
    // What it captured goes with it: the next card starts on empty tracks.
    EXPECT_EQ(g_cctrackdata, "");
    EXPECT_EQ(g_cctrackdata2, "");
}

TEST_F(Loop, OneShotTimersFireOnceWhenPassed) {
    // A stamp of 1010 fires once the clock is beyond it, at 1011. Zeroing the stamp on firing
    // prevents a second run, and the expired modifier loses both its number and its level.
    gLastKeyTick = 1010;
    gLastModifierTick = 1010;
    g_product_modifier = 5;
    g_product_mod_level = 3;
    at(1010); // not passed yet
    EXPECT_EQ(gWR, 0);
    EXPECT_EQ(g_product_modifier, 5);
    at(1011);
    EXPECT_EQ(gLastKeyTick, 0u);
    EXPECT_EQ(gLastModifierTick, 0u);
    EXPECT_EQ(g_product_modifier, 0);
    EXPECT_EQ(g_product_mod_level, 0);
    EXPECT_EQ(g_ran.size(), 0u);
}

TEST_F(Loop, OrderAutosaveStampIsClearedOnEveryTab) {
    // The stamp goes even where no order is written, so an overdue autosave doesn't come up again
    // on later passes.
    for (int tab : {3, 1, 6}) {
        gAT = static_cast<int16_t>(tab);
        gSaveOrderTick = 1100;
        at(1101);
        EXPECT_EQ(gSaveOrderTick, 0u) << "tab " << tab;
    }
}

// The autosave writes the open order only on the order tab of the selling window.
class Autosave : public TempHome {
protected:
    // The folders come first because the order file is written into one of them. Order 7 then gets
    // the status Active in both the invoice array and the field grid, and is looked for among the
    // active orders.
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        assign_folders();
        g_pref_A = {};
        g_program_active = 1;
        g_ordernumber = 7;
        CFIndexClear(g_invoice_array);
        CFIndexSet(g_invoice_array, 1, "A100\tCoffee\r");
        CFIndexSet(g_invoice_array, 229, "Active");
        set_field_cell(29, 3, "Active"); // order field 29: the status
    }
    // Marks the order as changed, sets an autosave stamp one tick in the past and makes one pass.
    // The result says whether Sale-00007, order 7 padded to five digits, is now found in the
    // active orders folder.
    bool saved_after_pass(int tab, int window) {
        gAT = static_cast<int16_t>(tab);
        gactiveWnd = window;
        g_update_order = 1;
        gSaveOrderTick = 1100;
        platform::test_set_ticks(1101);
        check_events();
        EXPECT_EQ(gSaveOrderTick, 0u);
        std::string path;
        return folder_file_path(kActiveOrdersFolder, "Sale-00007", path) == 0;
    }
};

TEST_F(Autosave, OnlyOnTheOrderTabOfTheSellingWindow) {
    // The refusing cases come first, because a file once written would stay in the folder and make
    // a later check true. First the tab is wrong (6), then the window (7), then both are right.
    EXPECT_FALSE(saved_after_pass(6, 1));
    EXPECT_FALSE(saved_after_pass(3, 7));
    EXPECT_TRUE(saved_after_pass(3, 1));
}

// A termination signal (the station shutting down) quits as the Quit command does: nobody is
// asked, also with confirm-quit on, and the open order's unsaved changes are written.
class ShutdownSignal : public Autosave {
protected:
    // The open session and the two clerks would bring questions on an ordinary quit. With the
    // autosave stamp at 0, an order file found afterwards comes from the quit itself.
    void SetUp() override {
        Autosave::SetUp();
        install_vectors(); // catches the signals
        platform::test_clear_asked_dialogs();
        g_pref_A[kPrefConfirmQuit] = 1; // confirm quit
        g_sessionstatus = "Open";
        g_clerks_logged_on = 2;
        gAT = kHomeTab; // the home tab: no autosave runs during the pass
        gactiveWnd = kHomeWindow;
        gSaveOrderTick = 0;
        g_update_order = 1;
    }
    void TearDown() override {
        platform::set_quit_requested(false);
        platform::test_script_dialogs(true);
        g_sessionstatus = "Closed";
        g_clerks_logged_on = 0;
        Autosave::TearDown();
    }
    bool order_saved() {
        std::string path;
        return folder_file_path(kActiveOrdersFolder, "Sale-00007", path) == 0;
    }
};

TEST_F(ShutdownSignal, QuitsWithoutAskingAndSavesTheOpenOrder) {
    platform::test_script_dialogs(true);
    // The signal is raised before the loop starts, so run_main_loop has to notice it and return.
    // Scripted dialogs record any question, which makes the empty list the proof that none was
    // asked.
    ASSERT_EQ(::raise(SIGTERM), 0);
    run_main_loop();
    EXPECT_TRUE(platform::test_asked_dialogs().empty());
    EXPECT_TRUE(platform::quit_signalled());
    EXPECT_TRUE(order_saved());
    EXPECT_EQ(g_update_order, 0);
}

TEST_F(ShutdownSignal, EndsAQuitQuestionAlreadyOnScreen) {
    platform::test_script_dialogs(false); // a real alert, waiting for a person
    g_sessionstatus = "Closed";
    // The timer must be started before main_loop_pass, which blocks in the alert; the signal then
    // arrives inside that wait and ends it. The closed session leaves out the session question.
    platform::start_timer(0.2, 0, [] { ::raise(SIGTERM); });
    platform::set_quit_requested(true); // the Quit command, chosen during this pass
    main_loop_pass();                   // "Quit Lorvik?" waits; the shutdown comes meanwhile
    EXPECT_TRUE(platform::quit_signalled());
    run_main_loop();
    EXPECT_TRUE(order_saved());
}

TEST_F(Loop, SilentToneReArmsEvery800Ticks) {
    platform::test_record_sounds(true);
    platform::test_clear_recorded_sounds();
    g_pref_A[kPrefConfirmationSound] = 1;
    // Each tone sets the next stamp 800 ticks on: 1001 gives 1801, 1500 is too early, and 1802 is
    // past the stamp and gives 2602.
    at(1001);
    EXPECT_EQ(gSoundTick, 1801u);
    ASSERT_EQ(platform::test_recorded_sounds().size(), 1u);
    EXPECT_EQ(platform::test_recorded_sounds()[0].volume, 0); // silent
    EXPECT_EQ(platform::test_recorded_sounds()[0].ticks, 1);
    platform::test_record_sounds(false);
    at(1500);
    EXPECT_EQ(gSoundTick, 1801u);
    at(1802);
    EXPECT_EQ(gSoundTick, 2602u);
}

TEST_F(Loop, NoticeFadesStepByStepAndCloses) {
    g_fadeon = 1;
    g_fade = 1.0;
    // One step takes off 0.01 and sets the stamp to 1001 + 1 = 1002. The clock at 1002 is not
    // beyond that, so the value stays.
    at(1001);
    EXPECT_DOUBLE_EQ(g_fade, 0.99);
    EXPECT_EQ(gLastTickfade, 1002u);
    at(1002); // the next step waits for the next tick
    EXPECT_DOUBLE_EQ(g_fade, 0.99);
    uint32_t tick = 1003;
    // The limit of 1200 ends the walk if the fade never finishes; the g_fadeon check below then
    // fails instead of the test hanging.
    while (g_fadeon != 0 && tick < 1200)
        at(tick++);
    EXPECT_EQ(g_fadeon, 0);
    EXPECT_EQ(g_fade, 0.0);
    // A step waits until the tick count is beyond the stamp (now + 1): one step every two ticks,
    // about 95 steps from 0.99 to below 0.05.
    EXPECT_GT(tick, 1003u + 2 * 90);
    EXPECT_LT(tick, 1003u + 2 * 100);
}

TEST_F(Loop, NothingTimedRunsWhileInactive) {
    g_program_active = 0;
    // At 2000 the swipe is 800 ticks beyond its limit and the key stamp 999 ticks old, so both
    // would fire if the program were active.
    g_creditcard_scanned = 1;
    gLastCardScan = 1000;
    gLastKeyTick = 1001;
    at(2000);
    EXPECT_EQ(g_creditcard_scanned, 1);
    EXPECT_EQ(gWR, 0);
}

TEST_F(Loop, HoverIsHandledOnceAfterTheMouseComesToRest) {
    ASSERT_EQ(platform::create_window(1, platform::WindowKind::Document,
                                      platform::make_rect(50, 50, 450, 650), "Sales"),
              0);
    platform::select_window(kSellingWindow);
    // SetUp left the last position at 0,0, so 40,30 counts as a move. The next pass finds the same
    // position and handles the hover; a change of one pixel starts it over.
    platform::test_set_mouse(1, 40, 30, false);
    at(1001);
    EXPECT_EQ(g_mousex, 40);
    EXPECT_EQ(g_mousey, 30);
    EXPECT_EQ(g_mouse_moved, 1); // moved: nothing handled yet
    at(1002);
    EXPECT_EQ(g_mouse_moved, 0); // at rest: handled
    at(1003);
    EXPECT_EQ(g_mouse_moved, 0);
    platform::test_set_mouse(1, 41, 30, false);
    at(1004);
    EXPECT_EQ(g_mouse_moved, 1);
    platform::close_window(1);
}

TEST_F(Loop, RemotePollingIsOffWithAZeroInterval) {
    ASSERT_EQ(platform::create_window(1, platform::WindowKind::Document,
                                      platform::make_rect(50, 50, 450, 650), "Sales"),
              0);
    platform::select_window(kSellingWindow);
    gactiveWnd = kSellingWindow;
    gAT = kHomeTab;
    g_pref_A[kPrefRemoteOrders] = 1;
    g_pref_A[kPrefWebStoreOrders] = 1;
    // Both preferences are on, yet an interval of 0 leaves the stamps at 0. With 600, the pass at
    // 5001 polls at once and sets the next poll for 5001 + 600 = 5601.
    at(5000);
    EXPECT_EQ(gRemoteCheck, 0u);
    EXPECT_EQ(gCartCheck, 0u);
    EXPECT_FALSE(command_pending());

    gCartCheckInterval = 600;
    at(5001);
    EXPECT_EQ(gRemoteCheck, 5601u);
    EXPECT_EQ(gCartCheck, 5601u);
    EXPECT_EQ(g_menuNum, 124); // Special > Check Online Orders, on the home tab
    EXPECT_EQ(g_menuItem, 11);
    platform::close_window(1);
}

TEST_F(Loop, InvoicePrintRequestQueuesFilePrintOnTheOrderTab) {
    gAT = kHomeTab;
    g_print_invoice = 1;
    check_events();
    EXPECT_EQ(gAT, 3);
    EXPECT_EQ(g_menuNum, 1);
    EXPECT_EQ(g_menuItem, 12);
    g_print_invoice = 0;
}

TEST_F(Loop, KeyboardRequestQueuesCommand275) {
    g_openkeyboard = 1;
    check_events();
    EXPECT_EQ(g_menuNum, 275);
    g_openkeyboard = 0;
}

TEST_F(Loop, QuitMessageSaysHowManyClerksAreLoggedOn) {
    // One clerk has a singular sentence of its own, and the two spaces before the 3 are part of
    // the expected text.
    EXPECT_EQ(quit_message(0), "Are you sure you want to Quit ?");
    EXPECT_EQ(quit_message(1), " There is a clerk still logged on.");
    EXPECT_EQ(quit_message(3), " There are  3 clerks still logged on.");
}

// Fixture for the quit questions, with the quit already requested and the answers scripted in
// advance. After a pass, a request still set means the quit goes on; a cleared one means the
// program stays.
class QuitConfirmation : public Loop {
protected:
    void SetUp() override {
        Loop::SetUp();
        platform::test_script_dialogs(true);
        platform::test_clear_asked_dialogs();
        g_pref_A[kPrefConfirmQuit] = 1;
        g_continuequit = 0;
        platform::set_quit_requested(true);
    }
    void TearDown() override {
        platform::set_quit_requested(false);
        platform::test_script_dialogs(false);
        g_sessionstatus = "Closed";
        g_clerks_logged_on = 0;
        Loop::TearDown();
    }
};

TEST_F(QuitConfirmation, SessionQuestionComesFirstThenTheClerks) {
    g_sessionstatus = "Open";
    g_clerks_logged_on = 3;
    // Answers are used in the order pushed. The default answer is buttons[0] and the other one
    // buttons[2], so these two leave the session open and confirm the quit.
    platform::test_push_button_answer(platform::kAlertDefault); // "Don't Close It"
    platform::test_push_button_answer(platform::kAlertDefault); // "Yes"
    check_events();
    const auto& asked = platform::test_asked_dialogs();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Open Session");
    EXPECT_EQ(asked[0].text, " Do you want to close the current Open Session?");
    EXPECT_EQ(asked[0].buttons[0], "Don't Close It");
    EXPECT_EQ(asked[0].buttons[2], "Yes Close Session");
    EXPECT_EQ(asked[1].title, "Quit Lorvik?");
    EXPECT_EQ(asked[1].text, " There are  3 clerks still logged on.");
    EXPECT_EQ(asked[1].buttons[0], "Yes");
    EXPECT_EQ(asked[1].buttons[2], "No");
    EXPECT_TRUE(platform::quit_requested());
}

TEST_F(QuitConfirmation, OneClerkAndNoMeansStay) {
    g_clerks_logged_on = 1;
    platform::test_push_button_answer(platform::kAlertOther); // "No"
    check_events();
    const auto& asked = platform::test_asked_dialogs();
    ASSERT_EQ(asked.size(), 1u); // no session open: no session question
    EXPECT_EQ(asked[0].text, " There is a clerk still logged on.");
    EXPECT_FALSE(platform::quit_requested());
}

TEST_F(QuitConfirmation, ClosingTheSessionContinuesTheQuitLater) {
    g_sessionstatus = "Open";
    // Closing the session is a command of its own, 3006, so the quit request is dropped for now
    // and g_continuequit marks it to be resumed. The clerk question isn't reached.
    platform::test_push_button_answer(platform::kAlertOther); // "Yes Close Session"
    check_events();
    EXPECT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(g_menuNum, 3006);
    EXPECT_FALSE(platform::quit_requested());
    EXPECT_EQ(g_continuequit, 1);
}

TEST_F(QuitConfirmation, TheQuitMenuItemRaisesTheQuitEvent) {
    // SetUp has already requested a quit; without clearing it, the check below would pass even if
    // the menu did nothing.
    platform::set_quit_requested(false);
    menu_init();
    ASSERT_TRUE(platform::menu_choose(1, 15));
    EXPECT_TRUE(platform::quit_requested());
    EXPECT_EQ(g_menuNum, 1);
    EXPECT_EQ(g_menuItem, 15);
}

TEST_F(Loop, QuitWithoutConfirmationEndsThePass) {
    platform::set_quit_requested(true);
    check_events();
    EXPECT_TRUE(platform::quit_requested()); // preference 153 off: no question, the loop ends
    platform::set_quit_requested(false);
}

// Idle, the loop sleeps until the first deadline of its periodic work; with work pending it
// keeps the short wait.
TEST_F(Loop, AnIdleLoopSleepsUntilTheFirstDeadline) {
    // Expected waits count from the clock at 1000. Work runs once the clock is beyond a stamp, so
    // 1005 gives 6, and an overdue stamp gives 1, not 0. A swipe stamped 810 with its limit of 200
    // ends after 1010, which gives 11.
    struct Case {
        const char* what;
        void (*arm)();
        uint32_t wait;
    } const cases[] = {
        {"nothing to do", [] {}, kIdleWaitTicks},
        {"a queued command", [] { queue_command(kFileMenu, kFilePrint); }, kEventWaitTicks},
        {"a redraw request", [] { gWR = 1; }, kEventWaitTicks},
        {"a fading notice", [] { g_fadeon = 1; }, kEventWaitTicks},
        {"the mouse just moved", [] { g_mouse_moved = 1; }, kEventWaitTicks},
        {"a deferred close", [] { g_windowtoclose = 21; }, kEventWaitTicks},
        {"the autosave in 5 ticks", [] { gSaveOrderTick = 1005; }, 6},
        {"an autosave far off", [] { gSaveOrderTick = 9000; }, kIdleWaitTicks},
        {"an idle redraw overdue", [] { gLastKeyTick = 990; }, 1},
        {"a modifier expiring", [] { gLastModifierTick = 1012; }, 13},
        {"a swipe abandoned", [] { gLastCardScan = 1000 - kSwipeCaptureTicks + 10; }, 11},
        {"inactive: nothing timed",
         [] {
             g_program_active = 0;
             gSaveOrderTick = 1005;
         },
         kIdleWaitTicks},
        {"the card-reader reset", [] { giPADmessage = 1003; }, 4},
        {"remote polling",
         [] {
             gactiveWnd = kSellingWindow;
             // The interval is set too, since 0 switches polling off; the stamp of 1020 then gives
             // 21.
             gCartCheckInterval = 600;
             g_pref_A[kPrefRemoteOrders] = 1;
             gRemoteCheck = 1020;
         },
         21},
    };
    // Nothing pending from earlier tests: the loop's flags as at start-up, then the fixture's.
    const auto idle = [this] {
        // SetUp runs last so that its clock, tab and idle stamps win over the values of the wider
        // resets.
        reset_globals();
        reset_tender_state();
        reset_sheets();
        SetUp();
    };
    for (const Case& c : cases) {
        idle();
        c.arm();
        EXPECT_EQ(ticks_until_next_work(), c.wait) << c.what;
    }
    // The wait ends on the tick the autosave becomes due, not one later.
    idle();
    gSaveOrderTick = 1005;
    // The wait is 6: at 1005 the stamp is still there, at 1006 it is cleared.
    const uint32_t wait = ticks_until_next_work();
    at(1000 + wait - 1);
    EXPECT_NE(gSaveOrderTick, 0u);
    at(1000 + wait);
    EXPECT_EQ(gSaveOrderTick, 0u);
}

} // namespace
