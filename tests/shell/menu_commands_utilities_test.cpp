// The designer's field and control lists, the Utilities menu and the Special menu through the
// dispatcher: where a chosen field goes, the maintenance sheets and what their other button
// queues, who is asked for authorisation when, and the items that must never act.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/report_state.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "exchange/browser_export.h"
#include "exchange/downloads.h"
#include "exchange/end_of_day.h"
#include "menu_command_fixture.h"
#include "orders/order_numbers.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "setup/links.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/order_files.h"
#include "storage/preferences.h"

namespace {

// Runs the field and control lists, the Utilities menu and the Special menu through the dispatcher
// and checks where each command ends: in a recorded route, in a request for an authorisation
// level, in a sheet, or in a command left waiting in g_menuNum and g_menuItem. Sheets are answered
// by buttons pushed beforehand, and queued_after_answer() then lets the events run and reads the
// queue. Queued commands are inspected and not carried out, so tests that run several cases empty
// the queue between them.
class UtilityMenus : public MenuCommandTest {
protected:
    void SetUp() override {
        MenuCommandTest::SetUp();
        keep_menus();
    }
    // The command waiting in the queue after the sheet was answered.
    static std::pair<int, int> queued_after_answer() {
        // The sheet's answer takes effect only when events are handled, so they are pumped before
        // the queue is read.
        platform::test_pump_events(20);
        return {g_menuNum, g_menuItem};
    }
};

// In the selling and contacts windows the item goes to add_field. In the list window a field from
// the field list becomes the column of the last cell, while a control, or the report browser in
// front, changes nothing but the check.
TEST_F(UtilityMenus, FieldListPlacesAFieldAColumnOrOnlyTheCheck) {
    constexpr int16_t kField = 4;
    for (int16_t menu : {kFieldListMenu, kControlListMenu})
        while (platform::menu_count(menu) < kField)
            platform::menu_append(menu, "Field");
    struct Case {
        int front;
        int16_t menu;
        const char* routes;
        int16_t controls; // g_command_layer and g_controlrect_clicked afterwards
        bool column;      // the list column shows the field
    } cases[] = {
        {kSellingWindow, kFieldListMenu, "add_field", 0, false},
        {kContactsWindow, kControlListMenu, "add_field", 1, false},
        {kListWindow, kFieldListMenu, "", 7, true},
        {kListWindow, kControlListMenu, "", 7, false},
        {kReportBrowserWindow, kFieldListMenu, "", 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "front " << c.front << " menu " << c.menu);
        close_all();
        routes().clear();
        open_window(c.front);
        platform::menu_item_set(c.menu, kField, platform::kItemOn);
        g_activelistwindow = kListWindow;
        gAT = kContactsTab;
        g_lastcell = 6;
        g_listfield_A[kContactsTab][6] = 0;
        wfield_at(6, 2, kListWindow) = 3;
        // 7 stands for untouched: add_field cases must change both to 0 for the field list or 1
        // for the control list, and the others must leave the 7.
        g_command_layer = g_controlrect_clicked = 7;
        run(c.menu, kField);
        EXPECT_EQ(route_names(), c.routes);
        // argument_of() gives -1 for a route that was not taken.
        EXPECT_EQ(argument_of("add_field"), *c.routes ? kField : -1);
        EXPECT_EQ(g_command_layer, c.controls);
        EXPECT_EQ(g_controlrect_clicked, c.controls);
        EXPECT_EQ(g_listfield_A[kContactsTab][6], c.column ? kField : 0);
        // Placing a column also sets this entry from 3 to 0; when no column is placed the 3 has to
        // stay.
        EXPECT_EQ(wfield_at(6, 2, kListWindow), c.column ? 0 : 3);
        EXPECT_TRUE(platform::menu_item_checked(c.menu, kField));
    }
}

// Rebuilding and sorting show their sheet even with security on and nobody authenticated. File
// maintenance in the same state asks for level 10 and shows no sheet; it goes on once somebody is
// authenticated or security is off.
TEST_F(UtilityMenus, MaintenanceSheetsAskAndTheirOtherButtonQueues) {
    struct Case {
        int16_t item, security, authenticated;
        int16_t asked_level; // 0: the sheet is shown
        int16_t kind;
        const char* title;
        // Compared exactly, with the carriage return and the spaces around it, so a change to the
        // wording must be made here too.
        const char* message;
        const char* default_button;
        const char* other_button;
        int16_t queued;
    } cases[] = {
        {kUtilitiesRebuildAll, 1, 0, 0, 5, "Rebuild Indexes",
         "This action will rebuild the Database Lists \rThis may take a moment to perform ",
         "Don't Rebuild", "Rebuild", kRebuildAllCommand},
        {kUtilitiesSort, 1, 0, 0, 7, "Sort Database",
         "This action will resort the Database by the key field \rThis may take a moment to "
         "perform ",
         "Don't Sort", "Sort Database", kSortCommand},
        {kUtilitiesRebuildThis, 0, 0, 0, 6, "Rebuild Database List",
         "This action will rebuild the Database Lists  \rThis may take a moment to perform ",
         "Don't Rebuild", "Rebuild", kRebuildActiveCommand},
        {kUtilitiesFileMaintenance, 1, 0, 10, 0, "", "", "", "", 0},
        {kUtilitiesFileMaintenance, 1, 1, 0, 8,
         "Please backup your Lorvik database folder before continuing",
         "This action will affect important database information. \rAre you sure you want to "
         "perform this function?",
         "No", "Continue", kFileMaintenanceCommand},
        {kUtilitiesFileMaintenance, 0, 0, 0, 8,
         "Please backup your Lorvik database folder before continuing",
         "This action will affect important database information. \rAre you sure you want to "
         "perform this function?",
         "No", "Continue", kFileMaintenanceCommand},
    };
    open_window(kSellingWindow);
    platform::set_port_window(kSellingWindow);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " security " << c.security);
        // Lets an empty list prove that no sheet appeared, and ties last_asked() to the present
        // case.
        platform::test_clear_asked_dialogs();
        g_security_enabled = c.security;
        g_authenticated = c.authenticated;
        g_authentication_level = 0;
        g_sheet_alert = 0;
        g_clearstock = 4;
        // Buttons are answered by numbers from 1, so 3 is the one found at buttons[2] below.
        platform::test_push_button_answer(3); // the other button
        run(kUtilitiesMenu, c.item);
        EXPECT_EQ(g_authentication_level, c.asked_level);
        if (c.asked_level != 0) {
            EXPECT_TRUE(platform::test_asked_dialogs().empty());
            queue_command(kNoCommand, 0);
            continue;
        }
        ASSERT_NE(last_asked(), nullptr);
        EXPECT_EQ(last_asked()->kind, "sheet");
        EXPECT_EQ(last_asked()->title, c.title);
        EXPECT_EQ(last_asked()->text, c.message);
        // Stops the test here if there are fewer buttons, since the lines below index up to 2.
        ASSERT_EQ(last_asked()->buttons.size(), 3u);
        EXPECT_EQ(last_asked()->buttons[0], c.default_button);
        EXPECT_EQ(last_asked()->buttons[2], c.other_button);
        EXPECT_EQ(queued_after_answer(), std::make_pair(int(c.queued), 1));
        if (c.item == kUtilitiesFileMaintenance) {
            // In the case with security off this was 0 before the run, so file maintenance itself
            // marks the user as authenticated. It also takes g_clearstock from 4 to 0.
            EXPECT_EQ(g_authenticated, 1);
            EXPECT_EQ(g_clearstock, 0);
        }
        // Otherwise the next case could find this command and take it for its own.
        queue_command(kNoCommand, 0);
    }
}

// With security on, an authorisation already given does not count and level 1 is asked for again.
// With security off the password window opens at once.
TEST_F(UtilityMenus, SecuritySetupAsksEveryTimeWhileSecurityIsOn) {
    g_security_enabled = 1;
    g_authenticated = 1; // just authorised for something else
    run(kUtilitiesMenu, kUtilitiesSecuritySetup);
    EXPECT_EQ(g_authentication_level, 1);
    EXPECT_FALSE(reached("BuildPasswordWnd"));

    routes().clear();
    g_security_enabled = 0;
    g_authenticated = 0;
    run(kUtilitiesMenu, kUtilitiesSecuritySetup);
    // The first run left 1 here and the test does not reset it, so the second run must have put it
    // back to 0.
    EXPECT_EQ(g_authentication_level, 0);
    EXPECT_EQ(g_authenticated, 1);
    EXPECT_EQ(route_names(), "BuildPasswordWnd");
}

TEST_F(UtilityMenus, PrinterAdministrationOpensTheInstallationsAddress) {
    run(kUtilitiesMenu, kUtilitiesPrinterAdministration);
    // Reading back() of an empty list is undefined, so the test stops here if nothing was opened.
    ASSERT_FALSE(platform::test_desktop_opens().empty());
    EXPECT_EQ(platform::test_desktop_opens().back(), "http://localhost:631/printers/");
    EXPECT_EQ(g_hypertext, 0) << "the launch used it up";
}

TEST_F(UtilityMenus, RemoteItemUpdateAsksWhenNobodyIsAuthorisedEvenWithSecurityOff) {
    g_security_enabled = 0;
    g_authenticated = 0;
    run(kSpecialMenu, kSpecialRemoteItemUpdate);
    // Level 12 is asked for although security is off; only g_authenticated at 1 lets the command
    // reach its question.
    EXPECT_EQ(g_authentication_level, 12);
    EXPECT_TRUE(platform::test_asked_dialogs().empty());

    g_authenticated = 1;
    platform::test_push_button_answer(2); // "Not Now"
    run(kSpecialMenu, kSpecialRemoteItemUpdate);
    ASSERT_NE(last_asked(), nullptr);
    EXPECT_EQ(last_asked()->title, "Item database update");
    EXPECT_FALSE(reached("import_web_file"));

    g_prefstring_A[108] = "Corner Cafe";
    // In this question 1 agrees and 2 refuses, the reverse of the copy and backup questions in the
    // Layout menu.
    platform::test_push_button_answer(1); // "Yes"; nothing is found to download
    run(kSpecialMenu, kSpecialRemoteItemUpdate);
    EXPECT_TRUE(reached("import_web_file"));
    ASSERT_NE(last_asked(), nullptr);
    EXPECT_EQ(last_asked()->title, "No file was found to download ");
    EXPECT_EQ(g_menuNum, 0) << "nothing rebuilt";
}

TEST_F(UtilityMenus, HideOrderRemembersTheOrderAndShowsTheHomeTab) {
    open_window(kSellingWindow);
    g_ordernumber = 1234;
    // Starts at 0, so the 1234 below must have been taken from g_ordernumber.
    g_snapback_order = 0;
    run(kSpecialMenu, kSpecialHideOrder);
    EXPECT_EQ(g_snapback_order, 1234);
    EXPECT_EQ(argument_of("change_tab"), kHomeTab);
}

// The command sets the date range and session choices and queues the upload; the empty route list
// shows that no recorded work starts in the same run.
TEST_F(UtilityMenus, UploadSessionReportOnlyQueuesTheUpload) {
    run(kSpecialMenu, kSpecialUploadSessionReport);
    EXPECT_EQ(g_menuNum, kUploadSessionReportCommand);
    EXPECT_EQ(g_daterange_for_report, 1);
    EXPECT_EQ(g_select_session, 1);
    EXPECT_EQ(route_names(), "");
}

TEST_F(UtilityMenus, ItemsThatNeverActAndTheSessionRebuildThatLeavesTheJournal) {
    const uint8_t element[16] = {7};
    ASSERT_TRUE(dyn_set(kSessionJournalArray, 0, element, sizeof element));
    // Read after the element is stored, so that the test's own write does not count as a change.
    const uint64_t journal = dyn_generation(kSessionJournalArray);
    // For these items the routes, the queue and the dialogs must all stay empty.
    for (int16_t item : {kSpecialCompressOrders, kSpecialPlaceAsKitDetail, int16_t(5)}) {
        SCOPED_TRACE(item);
        run(kSpecialMenu, item);
        EXPECT_EQ(route_names(), "");
        EXPECT_EQ(g_menuNum, 0);
        EXPECT_TRUE(platform::test_asked_dialogs().empty());
    }
    open_window(kSellingWindow);
    run(kSpecialMenu, kSpecialRebuildSessionFile);
    EXPECT_EQ(route_names(), "export_browser_session_rebuild");
    // An unchanged generation shows that the journal was not written to, and a last index of 0
    // that its single element is still there.
    EXPECT_EQ(dyn_generation(kSessionJournalArray), journal);
    EXPECT_EQ(dyn_last(kSessionJournalArray), 0);
    EXPECT_EQ(g_session_fix, 0);
    EXPECT_EQ(g_menuNum, 0) << "no export runs on its own";
    // The array outlives the test, so its element is removed for the tests that follow.
    dyn_empty(kSessionJournalArray);
}

} // namespace
