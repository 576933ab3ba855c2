// Start-up: where the database folder is found, the defaults, the layout scale, the running
// check of the card client, and the requests from outside (files to open, the text event).
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/file_choosing.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/order_lines.h"
#include "common/program_names.h"
#include "common/toolbar_state.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/apple_events.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "shell/startup_screen.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Runs the start-up routines against the folders that TempHome sets up, and checks their results
// through return codes, message texts and global variables. A search for the database folder
// leaves its place in gStartFolder (11, 12 or 13 for the three fixed places, 14 for a remembered
// or located folder), and the claim and open tests set that same variable themselves before
// calling on. StartupAsking adds scripted dialogs for searches that must ask, and OpeningDatabase
// saves a preference before it opens. The globals outlive a test, so a test that depends on one
// sets it first or puts it back afterwards.
class Startup : public TempHome {};

// The fixture already has the database in Documents, so after the Desktop copy is made both exist,
// and 11 shows that Documents is looked at first.
TEST_F(Startup, DocumentsWinsOverTheDesktop) {
    fs::create_directories(desktop + "/Lorvik Database");
    std::string message;
    EXPECT_EQ(find_database_folder(message), FolderSearch::Found);
    EXPECT_EQ(gStartFolder, 11);
}

TEST_F(Startup, DesktopThenTheSharedFolder) {
    // The Documents copy has to go first, or the search would end there with 11 and never reach
    // the other two places.
    fs::remove_all(database);
    fs::create_directories(desktop + "/Lorvik Database");
    fs::create_directories(shared + "/Lorvik Database");
    std::string message;
    EXPECT_EQ(find_database_folder(message), FolderSearch::Found);
    EXPECT_EQ(gStartFolder, 12);
    // With only the shared copy left, a second search in the same run must replace the 12 from the
    // first one with 13.
    fs::remove_all(desktop + "/Lorvik Database");
    EXPECT_EQ(find_database_folder(message), FolderSearch::Found);
    EXPECT_EQ(gStartFolder, 13);
}

TEST_F(Startup, ChosenFolderWithoutTheDatabaseStopsAndWritesNoAlias) {
    std::string elsewhere = home + "/Elsewhere";
    // The chosen folder is not empty: it holds a subfolder of another name, so it is the name that
    // decides and not the mere presence of contents.
    fs::create_directories(elsewhere + "/Other");
    std::string message;
    EXPECT_EQ(locate_database_folder(elsewhere, message), FolderSearch::Fatal);
    EXPECT_EQ(message, "The selected folder does not contain the Lorvik Database folder");
    // A refused choice must leave no alias, because later searches follow the alias file without
    // asking.
    EXPECT_FALSE(platform::path_exists(shared + "/Lorvik database alias"));
}

// Removes the database so that the search gets past the fixed places and has to use the alias file
// or ask. Answers are pushed in the order the dialogs will appear, and each dialog shown is logged
// for the test to inspect.
class StartupAsking : public Startup {
protected:
    void SetUp() override {
        Startup::SetUp();
        fs::remove_all(database);
        platform::test_script_dialogs(true);
        // The log is shared by the whole test program, so it is emptied here for the size checks
        // to count this test's dialogs alone.
        platform::test_clear_asked_dialogs();
    }
    void TearDown() override {
        // Scripting is a global switch; left on, it would carry over into tests that expect no
        // scripted answers.
        platform::test_script_dialogs(false);
        Startup::TearDown();
    }
};

TEST_F(StartupAsking, QuitInTheNotFoundAlertEndsWithoutAnotherAlert) {
    platform::test_push_button_answer(platform::kAlertOther); // "Quit"
    std::string message;
    EXPECT_EQ(find_database_folder(message), FolderSearch::UserQuit);
    const auto& asked = platform::test_asked_dialogs();
    // The size is asserted, not just expected, because the lines below index into the list. One
    // entry also proves that quitting brings up no second alert.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "The Lorvik Database folder was not found");
    EXPECT_EQ(asked[0].buttons[0], "Locate Folder");
    EXPECT_EQ(asked[0].buttons[2], "Quit");
}

TEST_F(StartupAsking, AliasFileIsUsedWithoutAQuestion) {
    std::string elsewhere = home + "/Elsewhere";
    fs::create_directories(elsewhere + "/Lorvik Database");
    // The alias names the folder that contains the database folder, not the database folder
    // itself; gAliasNetworkFolder receives that same parent path.
    ASSERT_EQ(StashLocationAsAliasFile(elsewhere), 0);
    std::string message;
    EXPECT_EQ(find_database_folder(message), FolderSearch::Found);
    EXPECT_EQ(gStartFolder, 14);
    EXPECT_EQ(gAliasNetworkFolder, elsewhere);
    EXPECT_TRUE(platform::test_asked_dialogs().empty());
}

TEST_F(StartupAsking, AliasToAFolderWithoutTheDatabaseTakesTheNotFoundRoad) {
    // A share that is not mounted leaves its empty mount folder behind.
    std::string unmounted = home + "/Share";
    fs::create_directories(unmounted);
    ASSERT_EQ(StashLocationAsAliasFile(unmounted), 0);
    platform::test_push_button_answer(platform::kAlertOther); // "Quit"
    std::string message;
    EXPECT_EQ(find_database_folder(message), FolderSearch::UserQuit);
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(platform::test_asked_dialogs()[0].title, "The Lorvik Database folder was not found");
    // The search must not create the database in the bare mount folder, where it would pass for
    // the real one.
    EXPECT_FALSE(fs::exists(unmounted + "/Lorvik Database"));
}

TEST_F(StartupAsking, LocatedFolderIsRememberedInTheAliasFile) {
    std::string elsewhere = home + "/Elsewhere";
    fs::create_directories(elsewhere + "/Lorvik Database");
    // Two answers are queued because this road asks twice: the alert first, then the folder panel
    // that "Locate Folder" opens.
    platform::test_push_button_answer(platform::kAlertDefault); // "Locate Folder"
    platform::test_push_panel_answer(elsewhere);
    std::string message;
    EXPECT_EQ(find_database_folder(message), FolderSearch::Found);
    EXPECT_EQ(gStartFolder, 14);
    std::string remembered;
    // Reading the alias back shows that the choice was written to disk, so the next start can find
    // the folder without asking.
    ASSERT_EQ(RetrieveLocationFromAliasFile(remembered), 0);
    EXPECT_EQ(remembered, elsewhere);
}

TEST_F(StartupAsking, LocatedFolderWithoutTheDatabaseStops) {
    std::string elsewhere = home + "/Elsewhere";
    fs::create_directories(elsewhere);
    platform::test_push_button_answer(platform::kAlertDefault); // "Locate Folder"
    platform::test_push_panel_answer(elsewhere);
    std::string message;
    EXPECT_EQ(find_database_folder(message), FolderSearch::Fatal);
    EXPECT_EQ(message, "The selected folder does not contain the Lorvik Database folder");
    EXPECT_FALSE(platform::path_exists(shared + "/Lorvik database alias"));
    // The alert and the folder panel make two entries. A third would mean that the wrong choice
    // led to another question instead of ending the search.
    ASSERT_EQ(platform::test_asked_dialogs().size(), 2u);
    EXPECT_EQ(platform::test_asked_dialogs()[1].kind, "folder");
    EXPECT_EQ(platform::test_asked_dialogs()[1].title,
              "Choose the folder containing the Lorvik Database folder");
}

// claim_database answers 1 when the claim is won and 0 when it is already held. Both copies are
// played by this one process, so test_release_claims stands for the first copy ending.
TEST_F(Startup, ASecondCopyOnTheSameDatabaseAndStationIsRefused) {
    gStartFolder = kStartDocuments;
    EXPECT_EQ(claim_database(), 1);
    EXPECT_EQ(claim_database(), 0) << "the first copy still runs";
    platform::test_release_claims();
    EXPECT_EQ(claim_database(), 1) << "the first copy has ended";
    platform::test_release_claims();
    for (const auto& entry : fs::directory_iterator(database))
        EXPECT_EQ(entry.path().filename().string()[0], '.') << "the lock file is hidden";
}

// Two accounts on one machine share the database as two stations, each known by the id kept
// in its own preferences folder; the same account starting twice is still refused.
TEST_F(Startup, TwoAccountsOnOneMachineAreTwoStations) {
    gStartFolder = kStartDocuments;
    // Plays a change of account by pointing the preferences folder elsewhere and reading the
    // folder references again. A failed ASSERT inside the lambda leaves only the lambda, not the
    // test.
    auto as_account = [&](const std::string& prefs) {
        fs::create_directories(prefs);
        platform::set_special_folder(platform::SpecialFolder::Preferences, prefs);
        ASSERT_EQ(GetPrefFolderRefs(), 0);
    };
    as_account(preferences);
    EXPECT_EQ(claim_database(), 1);
    const std::string first = station_id();
    as_account(home + "/Second account");
    EXPECT_EQ(claim_database(), 1) << "another account is another station";
    EXPECT_EQ(claim_database(), 0) << "the second account's first copy still runs";
    EXPECT_NE(station_id(), first);
    // Going back to the first folder must bring back the first id, which shows that the id is read
    // from that folder and not made anew at each switch. Neither claim has been released yet, so
    // this account is still refused.
    as_account(preferences);
    EXPECT_EQ(station_id(), first) << "made once, then kept";
    EXPECT_EQ(claim_database(), 0) << "the first account's first copy still runs";
    platform::test_release_claims();
    // The id alone is no saved station preference: the shared values stay in force.
    CFIndexClear(kWorkList);
    EXPECT_EQ(open_station_preferences(kWorkList), platform::kFileNotFound);
}

TEST_F(Startup, CancelledChooserStopsWithTheInstallAdvice) {
    std::string message;
    // A cancelled chooser ends as Fatal, like a folder without the database, but with its own
    // message.
    EXPECT_EQ(locate_database_folder("", message), FolderSearch::Fatal);
    EXPECT_EQ(message, "The 'Lorvik database' folder cannot be found. Please install it on your "
                       "Desktop, or in your Documents folder or in the Users/Shared Folder ");
}

TEST_F(Startup, DefaultsLeaveOnlyThePictureCacheWithARow) {
    // Both values start at 0 so that the 1 found afterwards can only come from
    // set_program_defaults.
    g_next_item_to_add = 0;
    g_start_button = 0;
    set_program_defaults();
    EXPECT_EQ(g_next_item_to_add, 1) << "the first free order line";
    EXPECT_EQ(g_start_button, 1);
    // dyn_last gives the number of the last row, and -1 for an array without rows. The text
    // checked next begins 4 bytes into row 1, in a field of 256 bytes.
    EXPECT_EQ(dyn_last(0), 1);
    EXPECT_EQ(get_fixed_text(dyn_peek(0, 1) + 4, 256), "test");
    for (int a = 1; a < kDynamicArrayCount; ++a)
        EXPECT_EQ(dyn_last(a), -1) << "array " << a;
    // The month names repeat every twelve entries, counted from 1: 24 is the second December and
    // 25 starts a third round.
    EXPECT_EQ(g_month_A[1], "Jan");
    EXPECT_EQ(g_month_A[24], "Dec");
    EXPECT_EQ(g_month_A[25], "Jan");
    EXPECT_EQ(gKeyPad_A[8], "Keypad8");
    EXPECT_EQ(gTBid_A[3], "SearchField");
    EXPECT_EQ(gTBid_A[15].back(), ' ');
    // Holds only for a full year from 2000 to 2099: 2031 gives 2000 + 31, while a bare 31 or 1999
    // would fail.
    EXPECT_EQ(g_Year, 2000 + (g_Year % 100));
}

// The scale is usable * 100 / stored in whole percent: 1279/1280 is 99.9 and becomes 99. 426/1280
// would be 33 and is raised to 50, while 1920/1280 stays at 150. A stored size of 0 gives 100
// instead of a division by zero.
TEST_F(Startup, LayoutScaleIsAtLeastFiftyAndHasNoUpperBound) {
    struct Case {
        int usable, stored;
        double scale;
    } cases[] = {
        {640, 1280, 50}, {426, 1280, 50}, {1920, 1280, 150}, {1279, 1280, 99}, {1024, 0, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(layout_scale(c.usable, c.stored), c.scale) << c.usable << "/" << c.stored;
}

// LogOn reports what comes next by queueing a command in g_menuNum and g_menuItem, so both are
// cleared before each of the three calls.
TEST_F(Startup, LogOnQueuesSalesOrOpensHomeWithTheCompanySheet) {
    g_menuNum = g_menuItem = 0;
    g_pref_A[kPrefRequireLogOn] = 1; // employees must log on
    LogOn();
    EXPECT_EQ(g_menuNum, 5);
    EXPECT_EQ(g_menuItem, 1);
    g_menuNum = g_menuItem = 0;
    g_pref_A[kPrefRequireLogOn] = 0;
    g_prefstring_A[kPrefCompanyName] = "";
    LogOn();
    EXPECT_EQ(g_menuNum, 5011); // the company-setup sheet after the home window
    g_menuNum = g_menuItem = 0;
    g_prefstring_A[kPrefCompanyName] = "Corner Cafe";
    LogOn();
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(window_state(kHomeWindow), 1); // the home window is up
    g_pref_A = {};
    g_prefstring_A[kPrefCompanyName].clear();
    // The window and its entry in g_windowopen_A are separate records, and both must be reset or
    // later tests would take the home window for open.
    platform::close_window(7);
    g_windowopen_A[kHomeWindow] = 0;
}

TEST_F(Startup, OnlyTheFirstStartupActionDoesAnything) {
    g_notstarted = 0;
    doAction(12345);
    EXPECT_EQ(g_notstarted, 0);
}

// Opening a database: the folder tree, the backdrop, and the station folders of multi-user mode.
class OpeningDatabase : public Startup {
protected:
    // Saves entry 49 of the preference list to disk and then opens the database. The folder
    // references must be made before save_list can place the file. A failed ASSERT here returns to
    // the calling test, which then goes on.
    void open_with_preference_49(const char* value) {
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        CFIndexClear(9);
        CFIndexSet(9, 49, value);
        ASSERT_EQ(save_list(9, "Preferences", 5), 0);
        gStartFolder = kStartDocuments;
        OpenDatabase();
    }
    void TearDown() override {
        platform::close_window(1000);
        g_windowopen_A[kBackdropWindow] = 0;
        // Opening may fill the preferences from the saved list, so they are cleared to keep them
        // out of later tests.
        g_pref_A = {};
        Startup::TearDown();
    }
};

TEST_F(OpeningDatabase, SingleStationMakesNoStationFolders) {
    open_with_preference_49(" 0");
    EXPECT_EQ(gSingleUserMode, 1);
    // Folder 20 lies inside the database for a single station; in multi-user mode the same number
    // leads to the station's own preferences folder.
    EXPECT_EQ(folder_path(20), database + "/data/sales/current/_active");
    EXPECT_FALSE(platform::path_exists(preferences + "/Lorvik_Prefs/orders"));
    EXPECT_TRUE(platform::window_visible(1000)); // the backdrop, grey all over
    EXPECT_EQ(g_windowopen_A[kBackdropWindow], 1);
    platform::RGBColor c;
    ASSERT_TRUE(platform::port_pixel(1000, 5, 5, c));
    // One 8-bit step is 65535 / 255 = 257. The grey 62258 kept as 242 reads back as 242 * 257 =
    // 62194, which is 64 off and within the allowance.
    for (uint16_t component : {c.red, c.green, c.blue}) // the screen keeps 8 bits of each
        EXPECT_NEAR(component, 62258, 257);
}

TEST_F(OpeningDatabase, MultiUserMakesTheStationsOrdersAndSessionFolders) {
    open_with_preference_49(" 1");
    EXPECT_EQ(gSingleUserMode, 0);
    EXPECT_EQ(folder_path(20), preferences + "/Lorvik_Prefs/orders");
    EXPECT_EQ(folder_path(15), preferences + "/Lorvik_Prefs/session");
    EXPECT_TRUE(platform::is_folder(preferences + "/Lorvik_Prefs/orders"));
}

TEST_F(OpeningDatabase, StopsWhenTheDatabaseIsGoneOrItsTreeCannotBeMade) {
    std::string unmounted = home + "/Share";
    fs::create_directories(unmounted);
    gAliasNetworkFolder = unmounted;
    gStartFolder = kStartLocated;
    EXPECT_NE(OpenDatabase(), 0);
    EXPECT_FALSE(fs::exists(unmounted + "/Lorvik Database")) << "no new empty database";

    // A plain file takes the name of the data folder, so the folder tree cannot be made although
    // the database folder itself exists.
    write_text_file(database + "/data", "a file where the data folder belongs");
    gStartFolder = kStartDocuments;
    EXPECT_NE(OpenDatabase(), 0);
    // After the failure no path may remain set that later code could write to.
    EXPECT_TRUE(folder_path(7).empty());
}

TEST_F(Startup, RunningProgramsAreFoundByName) {
    // The first name is that of the running test program itself, so this check depends on the
    // executable being called test_shell.
    EXPECT_TRUE(platform::process_running("test_shell"));
    EXPECT_FALSE(platform::process_running("AuthPayX (First Data) Client"));
    EXPECT_FALSE(platform::process_running(""));
}

TEST_F(Startup, OpenedFilesAreReadToTheirTwentiethLineAndLeftAlone) {
    std::string hundred = home + "/hundred.txt";
    std::string text;
    // The lines end in a carriage return alone, and there are 100 of them, so the count of 20
    // shows where reading stops and not where the file ends.
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\r";
    write_text_file(hundred, text);
    write_text_file(home + "/empty.txt", "");
    // Starts at -1 so that a count that was never written cannot pass for a real one; the empty
    // file must then replace the 20 with 0.
    int lines = -1;
    EXPECT_EQ(MyProcessFile(hundred, &lines), 0);
    EXPECT_EQ(lines, 20);
    EXPECT_EQ(MyProcessFile(home + "/empty.txt", &lines), 0);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(read_text_file(hundred), text);
    EXPECT_EQ(HandleOpenDoc({}), 0);
    // One missing file makes the whole request report an error, even though the file before it can
    // be read.
    EXPECT_EQ(HandleOpenDoc({hundred, home + "/missing.txt"}), platform::kFileNotFound);
    EXPECT_EQ(DoAppleEventSST6Text(std::string(300, 'x')), 0);
}

} // namespace
