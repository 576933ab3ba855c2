// The internal commands 286-505 and 6055, run through the dispatcher: their preconditions, the
// snap-back to an earlier order, the touch-key editor's next key, kits, the session window, the
// record's picture and the small redraw and window cases.
#include "menu_command_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_boxes.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/window_numbers.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "layout/control_clicks.h"
#include "layout/hit_testing.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "orders/order_modes.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/serial_numbers.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/touchkey_editor.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int16_t kOrderStatusField = 29;
// Records read back from disk go into this list, so that the item tab's own list and cells stay as
// the command left them.
constexpr int kScratchList = 9;

// Strips spaces only, no tabs or returns. A text of nothing but spaces comes out empty: the first
// search finds nothing, erase() then removes the whole text, and the second search on the empty
// text gives npos, which plus one is 0.
std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A test prepares the globals, lists and files, sends a command number through run(), and then
// checks both the operations recorded in routes() and the state left behind. The helpers here
// build orders on screen or on disk, whose first line names them so that a test can tell which one
// is loaded.
class InternalCommands : public MenuCommandTest {
protected:
    // The temporary notice's text ("" none); the notice is closed.
    static std::string notice() {
        std::string text;
        if (platform::window_exists(kNoticeWindow)) {
            text = platform::control_text(kNoticeWindow, 1);
            if (!text.empty() && text[0] == '\r') text.erase(0, 1);
            platform::close_window(kNoticeWindow);
        }
        g_windowopen_A[kNoticeWindow] = 0;
        return text;
    }
    // The open order: one line naming it, unsaved.
    static void make_order(int32_t number, const std::string& line) {
        CFIndexClear(g_invoice_array);
        // The line is tab-separated with the name first, which is where first_line() finds it.
        CFIndexSet(g_invoice_array, 1, line + "\tWidget\t2.50\t");
        // The status is set both in the order's array and in the grid cell of the order tab, so
        // that they agree whichever one is read.
        CFIndexSet(g_invoice_array, 229, "Active");
        set_field_cell(kOrderStatusField, kSalesOrderTab, "Active");
        g_ordernumber = number;
        g_orderstatus = 1;
        // Marks the order as changed since its last save; a 0 here after a command shows that the
        // save went through.
        g_update_order = 1;
    }
    // An order file on disk in the current mode, with one line naming it.
    static void file_order(int32_t number, const std::string& line) {
        // gSM has to be set before this call, because the save depends on the mode. Afterwards the
        // array is empty and nothing is marked unsaved, so the line can only come back from disk;
        // g_ordernumber still holds this number until the caller makes another order.
        make_order(number, line);
        ASSERT_EQ(save_order(number), 0);
        CFIndexClear(g_invoice_array);
        g_update_order = 0;
    }
    // Takes six characters, the length of names such as SAL-20; a longer name would be cut and
    // never match.
    static std::string first_line() { return CFIndexGet(g_invoice_array, 1).substr(0, 6); }
    // gSM goes into the file name, so the path is right only for the mode set at the time of the
    // call.
    static std::string order_path(int32_t number) {
        return folder_path(kActiveOrdersFolder) + "/" + order_file_name(number, gSM);
    }
    // Replaces the active-orders folder by a plain file: no order can be written.
    static void break_order_folder() {
        // With a plain file at the folder's path, opening any file beneath it fails, and so does
        // every save of an order.
        const std::string orders = folder_path(kActiveOrdersFolder);
        std::filesystem::remove_all(orders);
        write_text_file(orders, "not a folder");
    }
};

TEST_F(InternalCommands, CasesDoNothingWhenTheirWindowTabOrSettingIsWrong) {
    struct Case {
        const char* what;
        int16_t number;
        bool selling_open;
        int16_t tab, edit_mode, pref62;
        const char* reach; // the operation reached when the precondition holds
    } cases[] = {
        {"306, window 1 closed", kContactNewOrderCommand, false, kContactsTab, 0, 0,
         "start_new_order"},
        {"306, window 1 open", kContactNewOrderCommand, true, kContactsTab, 0, 0,
         "start_new_order"},
        {"408, preference 62 off", kAddItemsWindowCommand, true, kSalesOrderTab, 0, 0,
         "add_items_window"},
        {"408, preference 62 on", kAddItemsWindowCommand, true, kSalesOrderTab, 0, 1,
         "add_items_window"},
        {"505 outside edit mode", kRecordPictureCommand, true, kItemsTab, 0, 0,
         "copy_picture_file"},
        {"505 on the document tab", kRecordPictureCommand, true, kDocumentLayoutTab, 1, 0,
         "copy_picture_file"},
        {"505 on the order tab", kRecordPictureCommand, true, kSalesOrderTab, 1, 0,
         "copy_picture_file"},
        {"505 on the contacts tab", kRecordPictureCommand, true, kContactsTab, 1, 0,
         "copy_picture_file"},
    };
    set_field_cell(1, kContactsTab, "C-100");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        routes().clear();
        if (c.selling_open) open_window(kSellingWindow);
        gAT = c.tab;
        gEM = c.edit_mode;
        g_pref_A[kPrefAddItemsByScan] = c.pref62;
        g_account_for_order.clear();
        platform::test_push_panel_answer(""); // a file choice is cancelled
        run(c.number);
        // Works out the expected result from the row: the selling window must be open, and the
        // second and third conditions bear only on 408 and 505. 408 with preference 62 at 1 holds;
        // 505 in edit mode holds on the contacts tab, but not on the order tab.
        const bool holds = c.selling_open &&
                           (c.number != kAddItemsWindowCommand || c.pref62 == 1) &&
                           (c.number != kRecordPictureCommand ||
                            (c.edit_mode == 1 && (c.tab == kItemsTab || c.tab == kContactsTab)));
        EXPECT_EQ(reached(c.reach), holds);
        if (c.number == kContactNewOrderCommand) {
            EXPECT_EQ(g_account_for_order, holds ? "C-100" : "");
        }
        for (int n : platform::window_order())
            platform::close_window(n);
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
    }
}

TEST_F(InternalCommands, SerialNumbersFollowTheItemOnlyOnTheItemTab) {
    set_field_cell(1, kItemsTab, "SER-1");
    for (int16_t tab : {kContactsTab, kSalesOrderTab, kItemsTab}) {
        SCOPED_TRACE(tab);
        // Both values are marks to be left alone: on the contacts and order tabs neither may
        // change, even though the item tab's cell holds a number all the while.
        g_serialnumber_file = "before";
        g_record_serialfromPO = 1;
        gAT = tab;
        run(kSerialNumbersCommand);
        EXPECT_EQ(g_serialnumber_file, tab == kItemsTab ? "SER-1" : "before");
        EXPECT_EQ(g_record_serialfromPO, tab == kItemsTab ? 0 : 1);
    }
}

TEST_F(InternalCommands, SnapBackInPurchaseModeGoesBackThroughDatabaseSales) {
    gSM = 1;
    file_order(12, "BUY-12");
    // Order 5 exists only on screen, so its file can appear only if the command saves before it
    // leaves.
    make_order(5, "BUY-05");
    g_snapback_order = 12;
    run(kSnapBackCommand);
    EXPECT_EQ(g_menuNum, kDatabaseMenu);
    EXPECT_EQ(g_menuItem, kDatabaseSales);
    EXPECT_EQ(g_ordernumber, 12);
    EXPECT_EQ(first_line(), "BUY-12");
    EXPECT_TRUE(std::filesystem::exists(order_path(5)))
        << "the purchase order on screen was saved first";
}

TEST_F(InternalCommands, SnapBackReopensTheSplitSourceBeforeTheNotedOrder) {
    file_order(20, "SAL-20");
    file_order(30, "SAL-30");
    make_order(41, "SAL-41");
    gAT = kSalesOrderTab;
    // Both sources are set, and 30 wins; 20 is used only once the split source is 0. The folder
    // and g_all_sales start with values the command has to replace, so that their being set back
    // shows.
    g_snapback_order = 20;
    g_splitthisorder = 30;
    g_orderfolder = 99;
    g_all_sales = 1;
    run(kSnapBackCommand);
    EXPECT_EQ(g_ordernumber, 30);
    EXPECT_EQ(first_line(), "SAL-30");
    EXPECT_EQ(g_last_record_A[kSalesOrderTab], 30);
    EXPECT_EQ(g_lastselected_index, 30);
    EXPECT_EQ(g_orderfolder, g_sales_sessiondata);
    EXPECT_EQ(g_all_sales, 0);
    EXPECT_TRUE(reached("print_window", kSellingWindow));
    EXPECT_TRUE(std::filesystem::exists(order_path(41))) << "the order on screen was saved";

    g_splitthisorder = 0;
    run(kSnapBackCommand);
    EXPECT_EQ(g_ordernumber, 20);
    EXPECT_EQ(first_line(), "SAL-20");
}

TEST_F(InternalCommands, SnapBackWithNothingToComeBackToOnlyFlashes) {
    make_order(41, "SAL-41");
    gAT = kSalesOrderTab;
    g_snapback_order = 0;
    g_orderfolder = 99;
    g_all_sales = 1;
    run(kSnapBackCommand);
    // The size is asserted first because the next line would read past the end of an empty list.
    // One single route also shows that no save was reached.
    ASSERT_EQ(routes().size(), 1u);
    EXPECT_EQ(routes()[0], std::make_pair(std::string("flash_control"), 85));
    EXPECT_EQ(g_orderfolder, g_sales_sessiondata);
    EXPECT_EQ(g_all_sales, 0);
    EXPECT_EQ(g_ordernumber, 41);
    EXPECT_EQ(g_update_order, 1) << "nothing was saved";
}

TEST_F(InternalCommands, AnUnreadableSnapBackOrderBringsTheSavedOrderBack) {
    write_text_file(order_path(40), "\x01\x02 not an order");
    make_order(41, "SAL-41");
    gAT = kSalesOrderTab;
    // The command saves 41, fails to read 40, and loads 41 again, so that the number, the lines on
    // screen and the file stay together. The noted order remains 40.
    g_snapback_order = 40;
    run(kSnapBackCommand);
    EXPECT_EQ(g_ordernumber, 41) << "the number names the order that is loaded";
    EXPECT_EQ(first_line(), "SAL-41");
    EXPECT_EQ(g_snapback_order, 40);
    EXPECT_EQ(notice(), "Order 40 could not be opened");
    // The next save writes the order on screen into its own file, not over the unreadable one.
    g_update_order = 1;
    ASSERT_EQ(save_order(g_ordernumber), 0);
    EXPECT_EQ(read_text_file(order_path(40)), "\x01\x02 not an order");
}

TEST_F(InternalCommands, AFailedSaveStopsTheCasesThatSaveFirst) {
    break_order_folder();
    for (int16_t number : {kSeatingTabCommand, kSnapBackCommand, kSessionWindowCommand}) {
        SCOPED_TRACE(number);
        routes().clear();
        make_order(77, "SAL-77");
        gAT = kSalesOrderTab;
        g_snapback_order = 20;
        // A session command that goes through sets this to 0, so 1 afterwards shows that it
        // stopped.
        g_sessionlogon = 1;
        run(number);
        EXPECT_EQ(g_update_order, 1) << "still unsaved";
        EXPECT_EQ(g_ordernumber, 77);
        EXPECT_EQ(first_line(), "SAL-77");
        EXPECT_EQ(gAT, kSalesOrderTab);
        EXPECT_EQ(g_sessionlogon, 1);
        // save_order is the only step recorded: no tab change, session window or flash followed
        // the failure.
        ASSERT_EQ(routes().size(), 1u);
        EXPECT_EQ(routes()[0].first, "save_order");
    }
}

TEST_F(InternalCommands, SavedCasesGoOnToTheirWindow) {
    // Two of the commands above, now with a folder that can be written: the save clears the
    // changed mark, and the tab change or session window follows.
    make_order(78, "SAL-78");
    gAT = kSalesOrderTab;
    run(kSeatingTabCommand);
    EXPECT_TRUE(reached("change_tab", kSeatingTab));
    EXPECT_EQ(g_update_order, 0);

    routes().clear();
    make_order(79, "SAL-79");
    g_sessionlogon = 1;
    run(kSessionWindowCommand);
    EXPECT_TRUE(reached("kill_browser"));
    EXPECT_TRUE(reached("MakeSessionWindow", kSessionWindow));
    EXPECT_EQ(g_sessionlogon, 0);
    EXPECT_TRUE(std::filesystem::exists(order_path(79)));
}

// 314 walks the touch-key editor through the keys: on the selling window past the pad's keys
// 20-69 it starts again at 30; on the TouchPad window it simply counts.
TEST_F(InternalCommands, NextTouchKeyStepsThroughThePad) {
    // The entry number is the page times 100 plus the key, so key 30 on page 3 is 330 and key 5 on
    // page 2 is 205. On the selling window 69 would step to 70 and 18 to 19, both outside 20-69,
    // and both go to 30; 19 steps to 20, which is inside, and stays.
    struct Case {
        int calling_window;
        int16_t page;
        int32_t key;
        int32_t next, entry;
    } cases[] = {
        {kSellingWindow, 3, 69, 30, 330},  {kSellingWindow, 3, 18, 30, 330},
        {kSellingWindow, 3, 19, 20, 320},  {kSellingWindow, 3, 40, 41, 341},
        {kTouchPadWindow, 2, 69, 70, 270}, {kTouchPadWindow, 2, 4, 5, 205},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.calling_window << " key " << c.key);
        open_window(c.calling_window);
        gTPClicked = 1; // a key of the current page's pad
        gTPoffset = 0;
        // The page each window's redraw shows.
        g_keypad_page = gOrderkeypad_page = g_department_touchpad = c.page;
        g_keypad_clicked = c.key;
        // The command moves an open editor on, so the editor has to be on screen with the starting
        // key before it runs.
        EditTouchKey(1);
        ASSERT_TRUE(platform::window_exists(kTouchKeySetupWindow));
        run(kNextTouchKeyCommand);
        EXPECT_EQ(g_keypad_clicked, c.next);
        EXPECT_EQ(g_keypad_item, c.entry);
        EXPECT_EQ(g_cell_clicked, c.next);
        EXPECT_EQ(g_assign_keypad, c.next);
        for (int n : platform::window_order())
            platform::close_window(n);
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
    }
}

TEST_F(InternalCommands, AKitFromTheAddItemWindowLeavesItReadyForTheNextItem) {
    open_window(kSellingWindow);
    g_build_callingwindow = kSellingWindow;
    add_items_window();
    ASSERT_TRUE(platform::window_exists(kAddToOrderWindow));
    // Every field gets a text and the counters below a value that the command has to remove, so
    // that a step left out shows.
    for (int control :
         {kDescriptionField, kIdField, kPriceField, kUserTextField, kExtPriceText, kDiscPriceText})
        platform::set_control_text(kAddToOrderWindow, control, "typed");
    platform::set_control_text(kAddToOrderWindow, kQuantityField, "7");
    g_itemid = "KIT-1";
    g_last_found = 4;
    g_askquantity_once = 6;
    gWR = 0;
    run(kKitFromAddItemCommand);
    EXPECT_TRUE(reached("kit_to_order"));
    EXPECT_TRUE(reached("enter_itemtosell"));
    // The entry shows again with the fields blank and a quantity of one.
    for (int control :
         {kDescriptionField, kIdField, kPriceField, kUserTextField, kExtPriceText, kDiscPriceText})
        EXPECT_EQ(trimmed(platform::control_text(kAddToOrderWindow, control)), "") << control;
    EXPECT_EQ(trimmed(platform::control_text(kAddToOrderWindow, kQuantityField)), "1");
    EXPECT_EQ(g_last_found, 0);
    EXPECT_EQ(g_askquantity_once, 0);
    EXPECT_EQ(gWR, 1);
}

TEST_F(InternalCommands, SmallCasesReachTheirOperationAndState) {
    struct Case {
        int16_t number;
        const char* reach;
        int argument;
    } cases[] = {
        {kKitToOrderCommand, "kit_to_order", -1},
        {kClerkOnlyCommand, "show_clerk", 2},
        {kSelectClerkCommand, "show_clerk", 2},
        {kListFinishOrderCommand, "check_backdrop", 33},
        {kBrowserRerunCommand, "button_browser", 13},
        {kBrowserButton23Command, "button_browser", 23},
        {kBrowserKeyCommand, "keypress_browser", 133},
        {kGiftCardEditCommand, "BuildGiftCardEditWnd", kGiftCardEditWindow},
        {kCloseAllWindowsCommand, "close_all_windows", -1},
        {kRedrawTouchPadCommand, "drawnewkeypad", 1},
        {kRedrawSellingCommand, "ClickControl", 69},
        {kAddLineCommand, "ClickEdit", 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        routes().clear();
        // Opened for each row, since the close-all row takes the window away from the rows after
        // it.
        open_window(kSellingWindow);
        gAT = kHomeTab;
        g_clerkonly = 0;
        // Set to 1 for the redraw row, which has to clear all three; the sum of 0 below shows that
        // it did.
        g_suppresslist = g_showtouchpadonly = g_itemjustadded = 1;
        gWR = 0;
        platform::test_menu_popup_answer(0, 0); // a pop-up menu is dismissed
        run(c.number);
        EXPECT_TRUE(reached(c.reach, c.argument));
        switch (c.number) {
        case kKitToOrderCommand:
            EXPECT_EQ(gAT, kSalesOrderTab);
            EXPECT_TRUE(reached("print_window", kSellingWindow));
            break;
        case kClerkOnlyCommand:
        case kSelectClerkCommand:
            // Both commands reach the same clerk list with the same argument; only this flag tells
            // them apart.
            EXPECT_EQ(g_clerkonly, c.number == kClerkOnlyCommand ? 1 : 0);
            break;
        case kListFinishOrderCommand:
            EXPECT_EQ(g_menuNum, kCommandMenu);
            EXPECT_EQ(g_menuItem, kCommandFinishOrder);
            // The finish command is left waiting in the queue; it is taken out so that it does not
            // carry over to the next row.
            queue_command(kNoCommand, 0);
            break;
        case kRedrawSellingCommand:
            EXPECT_EQ(gWR, 1);
            EXPECT_EQ(g_suppresslist + g_showtouchpadonly + g_itemjustadded, 0);
            break;
        case kAddLineCommand:
            EXPECT_EQ(g_lastcell, 97);
            break;
        default:
            break;
        }
    }
}

TEST_F(InternalCommands, CloseAllWindowsLeavesNoRecordWindowOpen) {
    open_window(kItemsWindow);
    open_window(kContactsWindow);
    run(kCloseAllWindowsCommand);
    EXPECT_FALSE(platform::window_exists(kItemsWindow));
    EXPECT_FALSE(platform::window_exists(kContactsWindow));
}

TEST_F(InternalCommands, ReportWindowViewsSetTheirReportAndTab) {
    gSM = 0;
    run(kSalesTransactionsCommand);
    EXPECT_EQ(g_browserinfo_A[27], "Sales Transactions");
    EXPECT_EQ(g_browserinfo_A[28], "");
    EXPECT_EQ(gAT, kSalesJournalTab);
    // The session report opened on another report keeps that report's title for its printout.
    g_browser_report = 45;
    g_report_title = g_browserinfo_A[27] = "Department Summary";
    run(kSalesTransactionsCommand);
    EXPECT_EQ(g_browserinfo_A[27], "Department Summary");
    g_report_title.clear();

    routes().clear();
    g_block_refresh = 1;
    gSM = 1; // already purchasing: no switch
    run(kSessionJournalViewCommand);
    EXPECT_EQ(g_block_refresh, 0);
    EXPECT_FALSE(reached("switch_to_purchasing"));
    EXPECT_TRUE(reached("read_session", kActiveOrdersFolder));
    EXPECT_TRUE(reached("button_browser", 108));
    EXPECT_EQ(g_browser_report_base, 80);
    EXPECT_EQ(g_browser_report, 81);
    EXPECT_EQ(gAT, kSalesOrderTab);

    routes().clear();
    // From sales mode the view has to switch to purchasing first, which the case before, already
    // in that mode, must not do.
    gSM = 0;
    run(kPurchaseOrdersViewCommand);
    EXPECT_TRUE(reached("switch_to_purchasing"));
    EXPECT_TRUE(reached("button_browser", 107));
}

// 343 and 344 come from the special-pricing window's sheets: the window comes to the front first.
TEST_F(InternalCommands, SpecialPricesCasesBringTheirWindowForward) {
    run(400); // the special-pricing window opens
    ASSERT_TRUE(platform::window_exists(kSpecialPricingWindow));
    for (int16_t number : {kClearSpecialPricesCommand, kSaveSpecialPricesCommand}) {
        SCOPED_TRACE(number);
        // Puts another window up after the special-pricing one, without which the check of the
        // front window would prove nothing.
        open_window(kSellingWindow);
        routes().clear();
        run(number);
        EXPECT_TRUE(reached("special_pricing_command", number));
        EXPECT_EQ(platform::front_window(), kSpecialPricingWindow);
    }
}

TEST_F(InternalCommands, TheDeferredAuthorisationWindowOpens) {
    run(kDeferredAuthorisationCommand);
    EXPECT_TRUE(reached("drawer_command", kDeferredAuthorisationCommand));
    EXPECT_TRUE(platform::window_exists(kAuthorisationWindow));
}

// The old picture name stands in two places, the record's file and the grid cell on screen. Each
// test checks both, since a command that changed one without the other would leave them apart.
class RecordPicture : public InternalCommands {
protected:
    void SetUp() override {
        InternalCommands::SetUp();
        CFIndexClear(kItemsTab);
        CFIndexSet(kItemsTab, 1, "A1");
        CFIndexSet(kItemsTab, 2, "Apple");
        CFIndexSet(kItemsTab, 39, "old.png");
        ASSERT_EQ(save_list(kItemsTab, "A1", kItemFolder), 0);
        set_field_cell(1, kItemsTab, "A1");
        set_field_cell(39, kItemsTab, "old.png");
        gAT = kItemsTab;
        gEM = 1;
        picture = home + "/Desktop/pear.jpg";
        // A real picture outside the picture folder, so that choosing it has to bring a copy into
        // that folder.
        std::filesystem::copy_file(std::string(LORVIK_SOURCE_DIR) + "/resources/_left.jpg",
                                   picture);
    }
    static std::string stored_picture() {
        // Emptied first, so that fields of an earlier read cannot pass for the file's.
        CFIndexClear(kScratchList);
        // A text of its own keeps a failed read apart from a record without a picture.
        if (open_list(kItemFolder, kScratchList, "A1") != 0) return "(unreadable)";
        return CFIndexGet(kScratchList, 39);
    }
    std::string picture;
};

TEST_F(RecordPicture, TheChosenPictureIsStoredInTheRecord) {
    platform::test_push_panel_answer(picture);
    gWR = 0;
    run(kRecordPictureCommand);
    EXPECT_EQ(g_filename, "pear.jpg");
    EXPECT_EQ(field_cell(39, kItemsTab), "pear.jpg");
    EXPECT_EQ(stored_picture(), "pear.jpg");
    // Reads the list as stored_picture() left it, so this has to follow the call above.
    EXPECT_EQ(CFIndexGet(kScratchList, 2), "Apple") << "the other fields stay";
    std::string path;
    EXPECT_EQ(folder_file_path(kPictureFolder, "pear.jpg", path), 0);
    EXPECT_EQ(gWR, 1);
}

TEST_F(RecordPicture, ACancelledChoiceChangesNothing) {
    platform::test_push_panel_answer("");
    run(kRecordPictureCommand);
    EXPECT_FALSE(reached("save_record"));
    EXPECT_EQ(field_cell(39, kItemsTab), "old.png");
    EXPECT_EQ(stored_picture(), "old.png");
}

TEST_F(RecordPicture, AFailedSaveKeepsTheOldPictureAndSaysSo) {
    // The blank after \x01 ends the escape: without it the d and a of the next word would be read
    // as hexadecimal digits. A record that cannot be read makes the save fail.
    write_text_file(folder_path(kItemFolder) + "/A1", "\x01 damaged");
    platform::test_push_panel_answer(picture);
    run(kRecordPictureCommand);
    // The save was tried, and its failure leaves the old name on screen and the damaged file as it
    // was.
    EXPECT_TRUE(reached("save_record", kItemsTab));
    EXPECT_EQ(field_cell(39, kItemsTab), "old.png");
    EXPECT_EQ(read_text_file(folder_path(kItemFolder) + "/A1"), "\x01 damaged");
    EXPECT_NE(notice(), "");
}

} // namespace
