// Sheets answered later through the scripted responder, the answers' commands, and the
// progress window.
#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "support/fixture.h"

#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

class SheetsTest : public TempHome {
protected:
    // Window 36 is the parent of the sheets. The command and sheet globals start at 0, so what a
    // test finds there afterwards was put there by the calls it made.
    void SetUp() override {
        TempHome::SetUp();
        test_script_dialogs(true);
        ASSERT_EQ(create_window(36, WindowKind::Document, make_rect(50, 50, 450, 650), "Clock"), 0);
        select_window(kSessionWindow);
        set_port_window(36);
        g_windowopen_A[kSessionWindow] = 1;
        g_menuNum = 0;
        g_menuItem = 0;
        g_sheet_alert = 0;
        g_sheet_function = 0;
    }
    // Both windows are closed and their open flags cleared because these live in globals that the
    // next test would otherwise inherit.
    void TearDown() override {
        close_window(36);
        g_windowopen_A[kSessionWindow] = 0;
        close_window(kProgressWindow);
        g_windowopen_A[kProgressWindow] = 0;
        test_script_dialogs(true);
        TempHome::TearDown();
    }
};

TEST_F(SheetsTest, ClockOutQuestionQueuesItsAnswerAndClocksOutOnlyOnYes) {
    show_my_sheet(36, 1223);
    const AskedDialog& asked = test_asked_dialogs().back();
    EXPECT_EQ(asked.kind, "sheet");
    EXPECT_EQ(asked.window, 36);
    EXPECT_EQ(asked.title, "You are Clocked In");
    EXPECT_EQ(asked.text, "Do you want to Clock Out?");
    EXPECT_EQ(asked.buttons[0], "Yes");
    // Position 0 is the default button and position 2 the one answered with kAlertOther.
    EXPECT_EQ(asked.buttons[2], "No");
    EXPECT_EQ(g_menuNum, 0);              // nothing until it is answered
    test_push_button_answer(kAlertOther); // No
    // For a sheet with a pending function the answer is only queued as a command: 5001 for this
    // button, 5000 for the default one. handle_sheet does the work later, with 1 for the other
    // button and 2 for the default.
    EXPECT_EQ(g_menuNum, 5001);
    EXPECT_EQ(g_sheet_menu, 1);

    // Clocking out asks window 36 for the clerk; without one it says so beside the window.
    handle_sheet(1);
    EXPECT_FALSE(window_exists(kMessageWindow));
    EXPECT_EQ(g_sheet_function, 0);

    // The first handle_sheet call set the function back to 0, so it has to be set again before Yes
    // can be tried.
    g_sheet_function = 1223;
    handle_sheet(2);
    ASSERT_TRUE(window_exists(kMessageWindow));
    EXPECT_EQ(control_text(kMessageWindow, 1), "Enter your Employee Account ID");
    // The shared TearDown does not close the message window, so the test does it here.
    close_window(kMessageWindow);
    g_windowopen_A[kMessageWindow] = 0;
    g_showmessage = 0;
}

TEST_F(SheetsTest, APendingSheetFunctionTakesPrecedenceOverTheAlertCode) {
    show_my_sheet(36, 20);
    // Alert code 1002 with the default button would queue 3005, as the table in the next test
    // shows. Getting 5000 proves that the sheet function won, and the alert code is dropped all
    // the same.
    g_sheet_alert = 1002;
    test_push_button_answer(kAlertDefault);
    EXPECT_EQ(g_menuNum, 5000);
    EXPECT_EQ(g_sheet_alert, 0);
}

TEST_F(SheetsTest, SheetAlertCodesBecomeCommands) {
    struct Case {
        int16_t code;
        int button;
        int16_t menu, item; // the queued command, 0 0 = nothing
    } cases[] = {
        {1, kAlertDefault, 3, 15},        {1, kAlertCancel, 3, 14},
        {5, kAlertOther, 230, 1},         {8, kAlertOther, 236, 1},
        {50, kAlertDefault, 343, 9},      {1002, kAlertOther, 3004, 9},
        {1002, kAlertDefault, 3005, 9},   {500, kAlertDefault, 2, 18},
        {17100, kAlertDefault, 17101, 9}, {41, kAlertDefault, 0, 0},
        {99, kAlertDefault, 0, 0},
    };
    for (const Case& c : cases) {
        g_menuNum = 0;
        // The item is preset to 9, so rows that expect 9 belong to commands that set only the menu
        // number. Code 1, for example, sets both and gives 3 and 15.
        g_menuItem = 9;
        g_sheet_alert = c.code;
        ASSERT_EQ(DoSheetAlert(36, "t", "", 2, true, true), 0);
        test_push_button_answer(c.button);
        EXPECT_EQ(g_menuNum, c.menu) << c.code << " " << c.button;
        if (c.menu) {
            EXPECT_EQ(g_menuItem, c.item) << c.code;
        }
        // Code 41 queues nothing but is still used up. For code 99 the test makes no statement
        // about what remains in g_sheet_alert.
        if (c.code != 99) {
            EXPECT_EQ(g_sheet_alert, 0) << c.code;
        }
    }
    EXPECT_EQ(test_asked_dialogs().back().buttons[2], "Clear Totals");
}

TEST_F(SheetsTest, ItemNotFoundHasNoAsItsDefaultAndKeysAnswerSheetWindows) {
    // The labels are the reverse of the clock-out sheet: the default button declines. In the sheet
    // window below, however, Return accepts.
    show_my_sheet(36, 52);
    EXPECT_EQ(test_asked_dialogs().back().buttons[0], "No");
    EXPECT_EQ(test_asked_dialogs().back().buttons[2], "Yes");
    ASSERT_EQ(create_window(122, WindowKind::Sheet, make_rect(0, 0, 100, 300), "", 36), 0);
    show_window(122);
    g_add_itemonthefly = 0;
    keypress_sheet(13, 122); // Return adds the item
    EXPECT_EQ(g_add_itemonthefly, 1);
    EXPECT_FALSE(window_visible(122));
    // The function is set again so that Escape has sheet 52 to answer; the flag left at 1 by
    // Return must then fall back to 0.
    g_sheet_function = 52;
    keypress_sheet(27, 122); // Escape aborts
    EXPECT_EQ(g_add_itemonthefly, 0);

    g_sheet_function = 20;
    // A key that means nothing to the sheet must leave the question pending, so the function is
    // still 20 and Y can answer it afterwards.
    keypress_sheet('x', 122); // ignored
    EXPECT_EQ(g_sheet_function, 20);
    g_menuNum = 0;
    keypress_sheet('Y', 122);
    EXPECT_EQ(g_menuNum, 3);
    EXPECT_EQ(g_menuItem, 13);
}

TEST_F(SheetsTest, TheAnonymousContactIsNeverDeleted) {
    gAT = kContactsTab;
    gactiveWnd = kContactsWindow;
    // The contact is recognised by the key "_sales" in its field cell. The refusal has to come
    // before anything is recorded, so neither the last deleted name nor an edit entry in the log
    // may appear.
    set_field_cell(1, 2, "_sales");
    g_sheet_function = 1;
    handle_sheet(2);
    const AskedDialog& a = test_asked_dialogs().back();
    EXPECT_EQ(a.kind, "alert");
    EXPECT_EQ(a.title, "This contact cannot be deleted.");
    EXPECT_EQ(a.text, "This contact record is used for anonymous contact orders.");
    EXPECT_EQ(g_lastdeleted_filename, "");
    EXPECT_EQ(read_text_file(home + "/console.log").find("log_edit"), std::string::npos);
}

TEST_F(SheetsTest, ARecordIsDeletedOnlyOnceItsRestoreCopyIsKept) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    init_dynamic_arrays();
    CFIndexClear(1);
    CFIndexSet(1, 1, "A1");
    CFIndexSet(1, 2, "Anchor");
    ASSERT_EQ(save_list(1, "A1", kItemFolder), 0);
    ASSERT_EQ(searchfolder(2, kItemFolder, 0), 0);
    CFIndexClear(4);
    CFIndexSet(4, 1, "A1");
    gAT = kItemsTab;
    gactiveWnd = kItemsWindow;
    set_field_cell(1, 1, "A1");
    // Tells whether the record A1 has a file in the given folder; used for the item folder and for
    // the folder of deleted records.
    auto exists = [](int folder) {
        std::string path;
        return folder_file_path(folder, "A1", path) == platform::kNoErr;
    };

    // Something that cannot be replaced stands where the copy goes: the record stays.
    const std::string blocked = folder_path(g_deleted_folder) + "/A1";
    // Writing a file below the path turns A1 into a folder with something in it, which a copy of
    // the record cannot replace.
    write_text_file(blocked + "/inside", "x");
    g_sheet_function = 1;
    handle_sheet(2);
    EXPECT_TRUE(exists(kItemFolder));
    EXPECT_NE(read_text_file(home + "/console.log").find("\"A1\" could not be kept for Restore"),
              std::string::npos);

    std::filesystem::remove_all(blocked);
    // With the obstacle gone the same deletion is asked for again. This time the record leaves the
    // item folder and its copy stands in the deleted folder.
    g_sheet_function = 1;
    handle_sheet(2);
    EXPECT_FALSE(exists(kItemFolder));
    EXPECT_TRUE(exists(g_deleted_folder));
}

TEST_F(SheetsTest, ProgressWindowIsBuiltOnce) {
    MakeProgressWindow();
    ASSERT_TRUE(window_exists(kProgressWindow));
    EXPECT_EQ(window_title(kProgressWindow), "Progress");
    EXPECT_EQ(window_port_rect(kProgressWindow), make_rect(0, 0, 90, 300));
    // The bar stays hidden until a value is set, so a window that only shows a status text has no
    // empty bar in it.
    EXPECT_FALSE(control_visible(kProgressWindow, kProgressBar));
    progress_status("Indexing items");
    // A second build would reset the status text, so finding the text still there shows that the
    // existing window was kept.
    MakeProgressWindow(); // changes nothing
    EXPECT_EQ(control_text(kProgressWindow, kProgressText), "Indexing items");
    set_progress_bar(40);
    EXPECT_TRUE(control_visible(kProgressWindow, kProgressBar));
    EXPECT_EQ(control_value(kProgressWindow, kProgressBar), 40);
    EXPECT_EQ(front_window(), kProgressWindow);
    // The picture is written only when the variable names a folder; a normal run skips it and no
    // check depends on it.
    const char* dir = std::getenv("LORVIK_SCREENSHOTS"); // to look at it
    if (dir && *dir) test_save_window_png(kProgressWindow, std::string(dir) + "/progress.png");
}

} // namespace
