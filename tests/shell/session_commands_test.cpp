// Start-up, session, sheet, touch-key and list commands, run through the dispatcher as the main
// loop runs them.
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/program_names.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "drawer/session_files.h"
#include "platform/dialogs.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "setup/preferences_window.h"
#include "shell/commands.h"
#include "shell/globals.h"
#include "shell/menu_bar.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "support/fixture.h"
#include "tender/card_processing.h"
#include "touchkeys/touchkeys_state.h"

#include <gtest/gtest.h>

namespace {

using platform::test_asked_dialogs;
using platform::test_push_button_answer;

// Runs numbered commands through the dispatcher and checks the windows, sheets, files and
// follow-up commands they leave behind. A test sets the globals a command reads, queues the
// command and calls menu_actions; if that command queues another, its number and item stay in
// g_menuNum and g_menuItem, where the test reads them or runs them in turn. Dialogs are scripted,
// so a sheet is recorded and waits until the test pushes an answer. The touch-key fixture further
// down adds a four-key list and compares it with the file the commands save. Folders must be set
// up before commands run, as several of them read or write files.
class SessionCommands : public TempHome {
protected:
    static void SetUpTestSuite() { menu_init(); }
    void SetUp() override {
        TempHome::SetUp();
        // The base fixture's home has to exist before the folders are made in it. A failed
        // assertion here ends SetUp, and the test body is then not run.
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        assign_folders();
        platform::test_script_dialogs(true);
        // Tests look at the last dialog asked, so one left by an earlier test must not be there to
        // be mistaken for it.
        platform::test_clear_asked_dialogs();
        g_pref_A = {};
        g_prefstring_A.fill("");
        // An empty queue is the starting point that lets a later g_menuNum of 0 mean that nothing
        // was queued.
        g_menuNum = g_menuItem = 0;
        g_sheet_alert = g_sheet_function = 0;
        gCompanySetup = 0;
        g_continuequit = 0;
        platform::set_quit_requested(false);
    }
    void TearDown() override {
        for (int n : platform::window_order())
            platform::close_window(n);
        // The open flags are kept apart from the platform's windows, so closing the windows is not
        // relied on to clear them.
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
        // The session-opening test leaves 36 here, which must not carry over into the next test.
        g_windowtoclose = 0;
        platform::set_quit_requested(false);
        TempHome::TearDown();
    }
    // Queues a command and runs it (and nothing after it).
    static void run(int16_t number, int16_t item = 0) {
        queue_command(number, item);
        menu_actions();
    }
    static void open_window(int w) {
        // A failed assertion returns from this helper only, not from the test that called it. The
        // window's number must be free, because creation is expected to return 0.
        ASSERT_EQ(platform::create_window(w, platform::WindowKind::Document,
                                          platform::make_rect(60, 60, 560, 960), "Window"),
                  0);
        platform::select_window(w);
        platform::set_port_window(w);
        g_windowopen_A[w] = 1;
    }
};

TEST_F(SessionCommands, StartupOnANewDatabaseOpensHomeAndAsksForTheCompany) {
    g_pref_A[kPrefToolbarType] = 1; // no floating toolbar
    run(31006);
    EXPECT_EQ(window_state(kHomeWindow), 1);
    EXPECT_EQ(platform::front_window(), 7);
    EXPECT_EQ(platform::menu_item_title(4, 8), "Show Toolbar");
    EXPECT_TRUE(platform::menu_item_enabled(4, 8));
    EXPECT_EQ(g_menuNum, 5011); // the company name is empty

    // Start-up only queues the company question; the sheet appears when that second command runs.
    run(5011);
    ASSERT_FALSE(test_asked_dialogs().empty());
    const auto& sheet = test_asked_dialogs().back();
    EXPECT_EQ(sheet.kind, "sheet");
    EXPECT_EQ(sheet.window, 7);
    EXPECT_EQ(sheet.title, "Company Setup is Required");
    EXPECT_EQ(sheet.buttons[0], "Setup");
    EXPECT_EQ(sheet.buttons[2], "Exit");
    // The flag is already set while the sheet is still waiting for its answer.
    EXPECT_EQ(gCompanySetup, 1);
    // The default answer is the first button, Setup. It opens nothing directly but queues menu 2,
    // item 18, for the dispatcher.
    test_push_button_answer(platform::kAlertDefault); // Setup
    EXPECT_EQ(g_menuNum, 2);
    EXPECT_EQ(g_menuItem, 18); // Edit > Preferences
}

TEST_F(SessionCommands, StartupWithEmployeeLogOnGoesToSales) {
    g_pref_A[kPrefRequireLogOn] = 1;
    // A company name is filled in so that the question about a missing one does not come into
    // play. The log-on preference then sends start-up to command 5, item 1, and Home stays closed.
    g_prefstring_A[kPrefCompanyName] = "Corner Cafe";
    run(31006);
    EXPECT_EQ(window_state(kHomeWindow), 0);
    EXPECT_EQ(g_menuNum, 5);
    EXPECT_EQ(g_menuItem, 1);
}

TEST_F(SessionCommands, StartupRebuildsTheCachesWithAutoIndexElseLoadsThem) {
    init_dynamic_arrays();
    CFIndexClear(0);
    // List 0 serves as a work buffer: its entries 1 and 2 become the fields of one item record,
    // saved under the name A100.
    CFIndexSet(0, 1, "A100");
    CFIndexSet(0, 2, "Coffee");
    ASSERT_EQ(save_list(0, "A100", 7), 0); // one item record, no cache file yet
    g_pref_A[kPrefAutoIndex] = 1;
    run(31006);
    EXPECT_EQ(DBCount(1), 1); // scanned from the item folder
    std::string path;
    // A result of 0 means the file was found. The second half of the test depends on this cache
    // having been written.
    EXPECT_EQ(folder_file_path(5, gdynamicItem, path), 0) << "cache written";

    init_dynamic_arrays(); // a new session: the rows come from the cache file alone
    // With auto-index off, start-up is expected to load the cache instead of scanning, so the
    // count of 1 and the key A100 below must come from the file written by the first run.
    g_pref_A[kPrefAutoIndex] = 0;
    run(31006);
    EXPECT_EQ(DBCount(1), 1);
    EXPECT_EQ(row_key(1, 1), "A100");
}

TEST_F(SessionCommands, SheetAnswersRunThePendingSheetFunction) {
    g_sheet_function = 20; // Add items from the list
    run(5000);
    EXPECT_EQ(g_menuNum, 3);
    EXPECT_EQ(g_menuItem, 13);
    EXPECT_EQ(g_sheet_function, 0);
    // The first answer used up both the queue and the pending function, so both are set again.
    // Without clearing g_menuNum, the 3 left by Yes would make the check after No fail.
    g_menuNum = 0;
    g_sheet_function = 20;
    run(5001); // No: nothing is queued
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(g_sheet_function, 0);
}

TEST_F(SessionCommands, SalesDayChangeClosesTheSellingWindowAfterOK) {
    open_window(1);
    g_opensalesday = 200;
    run(17100);
    EXPECT_EQ(g_opensalesday, 0);
    ASSERT_FALSE(test_asked_dialogs().empty());
    EXPECT_EQ(test_asked_dialogs().back().title, "The Sales Session day has changed");
    EXPECT_EQ(test_asked_dialogs().back().text, "The current session will be closed");
    EXPECT_EQ(window_state(kSellingWindow), 1); // nothing closes before the answer
    test_push_button_answer(platform::kAlertDefault);
    EXPECT_EQ(g_menuNum, 17101);
    // The answer has already queued 17101, so the dispatcher is called directly; run would queue a
    // command again.
    menu_actions();
    EXPECT_EQ(window_state(kSellingWindow), 0);
    EXPECT_EQ(window_state(kHomeWindow), 1); // closing the selling window goes home
}

TEST_F(SessionCommands, SessionCloseQuitsOnlyFromTheQuitConfirmation) {
    open_window(36);
    run(3006);
    EXPECT_EQ(window_state(kSessionWindow), 0);
    EXPECT_FALSE(platform::quit_requested());
    // The same command is run twice and only this flag differs. The session window is already
    // closed by then, so the quit request does not depend on it still being open.
    g_continuequit = 1;
    run(3006);
    EXPECT_TRUE(platform::quit_requested());
}

TEST_F(SessionCommands, AuthorisedSessionOpenClosesTheDrawerWindowAndGoesToSales) {
    g_drawer_started = 0;
    run(4103);
    // The command records which window is to close rather than closing it itself; no window 36 is
    // opened in this test, so just the number is checked.
    EXPECT_EQ(g_windowtoclose, 36);
    EXPECT_EQ(g_drawer_started, 1);
    EXPECT_EQ(g_menuNum, 5);
    EXPECT_EQ(g_menuItem, 1);
}

TEST_F(SessionCommands, ReturnKeyFilterByFrontWindow) {
    open_window(6);
    run(16000);
    EXPECT_EQ(g_menuNum, 16001); // the preferences are done
    // Cleared so that the 16001 from the preferences window cannot pass for a result of the second
    // run. Window 6 is then closed to leave 12 in front.
    g_menuNum = 0;
    platform::close_window(6);
    open_window(12);
    run(16000);
    EXPECT_EQ(g_menuNum, 0); // any other window: nothing
}

TEST_F(SessionCommands, SwipeInPaymentDetailsOnlyForCardPaymentsOfAnActiveOrder) {
    struct Case {
        int16_t status, type;
        // Payment types 2 and 7 close the window while 1 and 8, just outside them, leave it open.
        // The last row has type 3 but order status 2, so an order that is not active is refused
        // whatever the type.
        bool closed;
    } cases[] = {{1, 2, true}, {1, 7, true}, {1, 1, false}, {1, 8, false}, {2, 3, false}};
    for (const Case& c : cases) {
        open_window(53);
        g_valid_creditcard_scanned = 1;
        g_orderstatus = c.status;
        g_lastpaymenttype = c.type;
        run(16003);
        EXPECT_EQ(window_state(kPaymentDetailsWindow) == 0, c.closed) << c.status << " " << c.type;
        // Done after both outcomes: some rows leave the window open, and the next pass needs
        // number 53 free to create it again.
        platform::close_window(53);
        g_windowopen_A[kPaymentDetailsWindow] = 0;
    }
    // SetUp does not reset these two globals, so a scanned card or an active order would otherwise
    // reach later tests.
    g_valid_creditcard_scanned = 0;
    g_orderstatus = 0;
}

TEST_F(SessionCommands, PaletteHidesWhenLayoutModeEnds) {
    open_window(43);
    run(19001);
    // State 9 marks a hidden window, as distinct from 0 for a closed one.
    EXPECT_EQ(window_state(kLayoutPaletteWindow), 9);
    EXPECT_FALSE(platform::window_visible(43));
}

// The touch keys: string list 8, saved as the keypad file of the touch-key folder.
class TouchKeys : public SessionCommands {
protected:
    void SetUp() override {
        // The base SetUp goes first because the keypad file needs its folders. The file itself
        // does not exist yet; it appears with the first command that saves.
        SessionCommands::SetUp();
        gKeyPad_A[1] = "Keypad";
        gKP = 1;
        g_touchkeymove = 0;
        g_touchkeycopy = 0;
        g_array_A[kMovedTouchKeySlot].clear();
        g_array_A[kCopiedTouchKeySlot].clear();
        CFIndexClear(8);
        CFIndexSet(8, 1, "A1\tCoffee\t");
        CFIndexSet(8, 2, "A2\tTea\t");
        // Keys 3 and 4 are stored as empty entries and not left out: they are the blank keys that
        // the place and move tests aim at.
        CFIndexSet(8, 3, "");
        CFIndexSet(8, 4, "");
    }
    // The keypad file as stored.
    static std::vector<std::string> stored() {
        // List 9 is used so that reading the file does not disturb the live keys in list 8. It is
        // cleared before loading and again afterwards, so no rows linger between calls.
        CFIndexClear(9);
        EXPECT_EQ(open_list(g_windowlayout_folder, 9, "Keypad"), 0);
        std::vector<std::string> keys;
        for (long k = 1; k <= 4; ++k)
            keys.push_back(CFIndexGet(9, k));
        CFIndexClear(9);
        return keys;
    }
    static void on_key(int32_t k, int16_t command) {
        // The key number has to be set before the command runs. It is set again for each command,
        // since a place command puts it back to 0.
        g_modify_touchpad = k;
        queue_command(command, 0);
        menu_actions();
    }
};

TEST_F(TouchKeys, CopyThenPlaceTwiceKeepsTheCopy) {
    on_key(1, 6000);
    EXPECT_EQ(g_touchkeycopy, 1);
    EXPECT_EQ(platform::menu_item_title(1007, 4), "Paste TouchKey");
    std::string path;
    EXPECT_NE(folder_file_path(g_windowlayout_folder, "Keypad", path), 0); // copy saves nothing
    // Placing does not use up the copy: the same text goes to key 3 and then to key 4, while key 1
    // keeps its own.
    on_key(3, 6002);
    on_key(4, 6002);
    EXPECT_EQ(stored(), (std::vector<std::string>{"A1\tCoffee\t", "A2\tTea\t", "A1\tCoffee\t",
                                                  "A1\tCoffee\t"}));
    EXPECT_EQ(g_modify_touchpad, 0);
}

TEST_F(TouchKeys, MoveOnlyOntoABlankKey) {
    on_key(1, 6001);
    EXPECT_EQ(g_touchkeymove, 1);
    EXPECT_EQ(platform::menu_item_title(1007, 4), "Move TK to here");
    on_key(2, 6002); // not blank: the move stays pending and nothing changes
    EXPECT_EQ(g_touchkeymove, 1);
    EXPECT_EQ(CFIndexGet(8, 2), "A2\tTea\t");
    // Key 3 is blank, so the pending move completes: its text arrives there, key 1 becomes empty,
    // and the flag drops to 0. Unlike a copy, a move can be placed once.
    on_key(3, 6002);
    EXPECT_EQ(g_touchkeymove, 0);
    EXPECT_EQ(platform::menu_item_title(1007, 4), "TouchKey Moved");
    EXPECT_FALSE(platform::menu_item_enabled(1007, 4));
    EXPECT_EQ(stored(), (std::vector<std::string>{"", "A2\tTea\t", "A1\tCoffee\t", ""}));
}

TEST_F(TouchKeys, ClearSavesAndPlaceUndoesIt) {
    on_key(2, 6003);
    EXPECT_EQ(platform::menu_item_title(1007, 4), "Undo Clear TouchKey");
    // Index 1 of the returned vector is key 2, as the vector counts from 0 and the keys from 1.
    EXPECT_EQ(stored()[1], "");
    // Command 6002 is the same one that pastes and moves; after a clear it puts the removed text
    // back and saves again.
    on_key(2, 6002);
    EXPECT_EQ(stored()[1], "A2\tTea\t");
}

TEST_F(TouchKeys, PlaceWithNothingCopiedOnlySaves) {
    on_key(3, 6002);
    // The file now exists and matches the four starting keys, so key 3 stayed blank and the save
    // happened with nothing to place.
    EXPECT_EQ(stored(), (std::vector<std::string>{"A1\tCoffee\t", "A2\tTea\t", "", ""}));
}

} // namespace
