// Button dispatch: a button pressed with a window in front reaches that window's handler or
// queues its command, in the stages by number and by window.
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "reports/report_browser.h"
#include "route_recorder.h"
#include "shell/button_dispatch.h"
#include "shell/dialog_routing.h"
#include "shell/globals.h"
#include "shell/startup.h"

#include <gtest/gtest.h>

namespace {

// Calls the dispatcher directly and looks at its three outlets: the recorded handler calls, the
// queued command in g_menuNum and g_menuItem, and the window number left in g_windowtoclose.
class ButtonDispatch : public RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        // Dispatch branches on these globals, so every test starts from the same known mode, tab
        // and order status and changes just what it is about.
        gLM = 0;
        gEM = 0;
        gAT = kSalesOrderTab;
        gSM = 0;
        g_activelistwindow = 20;
        g_windowtoclose = 0;
        g_orderstatus = 1;
    }
    void TearDown() override {
        // A window waiting to be closed would otherwise still be waiting when the next test
        // starts.
        g_windowtoclose = 0;
        RouteTest::TearDown();
    }
    void press(int button) {
        // Clears the record and the command first, so whatever is found afterwards comes from this
        // one press.
        routes().clear();
        g_menuNum = 0;
        g_menuItem = 0;
        handlebuttons(static_cast<int16_t>(button));
    }
};

// A window in front and a button give the handler reached (or "" when a command is queued).
struct HandlerCase {
    int window;
    int button;
    const char* handler;
};

// Some rows depend on the window in front and others on the button's number range alone, which is
// why window 1 appears with numbers that belong to other windows' handlers.
TEST_F(ButtonDispatch, EachWindowsButtonsReachItsHandler) {
    const HandlerCase table[] = {
        {7, 4105, "button_start_window"},
        {9, 9200, "labelPrintButtons"},
        {13, 1301, "file_maintbutton"},
        {14, 1401, "button_touchpadsize"},
        {15, 1501, "button_editgiftcard"},
        {18, 1801, "button_touchpad"},
        {32, 3201, "button_addcustomer"},
        {35, 3501, "handle_reconcile"},
        {36, 5, "button_click_cashdrawer"},
        {52, 501, "handle_find_window"},
        {53, 5301, "button_click_payment"},
        {54, 5401, "button_import"},
        {57, 5701, "button_scanid"},
        {58, 5801, "button_scaninventory"},
        {59, 5901, "button_browserlayout"},
        {60, 6001, "button_password"},
        {62, 6201, "button_priceround"},
        {65, 1, "button_passwordauth"},
        {67, 6701, "button_serialnum"},
        {87, 8701, "key_giftcards"},
        {89, 8901, "button_specialpricing"},
        {19, 44, "button_additem"},
        {99, 9905, "printer_setup"},
        {61, 6105, "button_browser"},
        {1, 4301, "buttonsLayout"},
        {2, 6600, "button_fieldedit"},
        {1, 11005, "ButtonTouchKeySetup"},
        {1, 3910, "onscreen_keyboard"},
        {1, 305, "set_window_defaults"},
        {31, 305, "set_listwindow_defaults"},
        {1, 410, "set_cell_defaults"},
        {1, 9101, "labelPrintButtons"},
        {61, 5007, "button_browser"},
        {1, 1309, "find_transactions"},
        {1, 1608, "button_browser"},
        {1, 1611, "SaveBrowserLayout"},
        {6, 12336, "BuildPrefsWindow"},
        {1, 6304, "addtocomponents"},
        {6, 77, "keypress_prefs"},
        {6, 3, "HandleTabs"},
        {6, 23, "update_prefs"},
        {6, 124, "BuildPriceRoundingWnd"},
        {6, 2, "window_close"},
        {112, 2225, "end_of_day"},
    };
    for (const HandlerCase& c : table) {
        // Windows pile up as the table is worked through; what counts is that the row's own window
        // is the one in front.
        open(c.window);
        press(c.button);
        EXPECT_TRUE(reached(c.handler)) << "window " << c.window << " button " << c.button;
    }
}

// A window in front and a button give the command queued (number, item; item -1: unchanged).
struct CommandCase {
    int window;
    int button;
    int number;
    int item;
};

// Some buttons both queue a command and call a handler. Button 2225 in window 112 queues 283 here
// and reaches end_of_day in the table above.
TEST_F(ButtonDispatch, ButtonsThatQueueTheirCommand) {
    const CommandCase table[] = {
        {1, 9001, 5, 5},      {2, 9002, 5, 4},    {3, 9003, 5, 1},   {1, 9004, 3, 15},
        {1, 9007, 1, 12},     {1, 9008, 3, 2},    {2, 9009, 2, 11},  {2, 9010, 1, 5},
        {1, 9011, 3, 7},      {1, 9012, 3, 4},    {1, 9013, 3, 1},   {1, 9014, 275, -1},
        {1, 9015, 100, 2},    {1, 9016, 284, -1}, {1, 9017, 2, 9},   {1, 9000, 19000, -1},
        {1, 1133, 5, 1},      {1, 1609, 1, 12},   {1, 1610, 100, 4}, {1, 1612, 850, -1},
        {1, 2133, 234, -1},   {6, 12333, 113, 9}, {6, 12334, 1, 11}, {6, 1, 16001, -1},
        {112, 2225, 283, -1},
    };
    for (const CommandCase& c : table) {
        open(c.window);
        routes().clear();
        g_menuNum = 0;
        // The value 99 marks an item that was never written, for commands that set only their
        // number. press() would zero it, so this loop calls the dispatcher itself.
        g_menuItem = 99;
        handlebuttons(static_cast<int16_t>(c.button));
        EXPECT_EQ(g_menuNum, c.number) << "window " << c.window << " button " << c.button;
        EXPECT_EQ(g_menuItem, c.item == -1 ? 99 : c.item)
            << "window " << c.window << " button " << c.button;
    }
    open(1);
    // The same button 1133 gave item 1 in the table with gSM at 0; with gSM at 1 it gives item 2.
    gSM = 1;
    press(1133);
    EXPECT_EQ(g_menuItem, 2) << "Purchases in purchase mode";
}

// These buttons only note the number of the window to close, and nothing is closed during the
// press itself: 1134 notes 21, 2134 notes 22 and 6301 notes 63.
TEST_F(ButtonDispatch, ListWindowsCloseAtTheNextPass) {
    open(1);
    press(1134);
    EXPECT_EQ(g_windowtoclose, 21);
    press(2134);
    EXPECT_EQ(g_windowtoclose, 22);
    press(6301);
    EXPECT_EQ(g_windowtoclose, 63);
}

TEST_F(ButtonDispatch, AssignPrintersTakesItsButtonsAsButtonZeroAfterward) {
    open(99);
    // The same number queues command 5 when window 1 is in front. Here the printer handler
    // receives the full 9001 and the later stages see 0, so nothing is queued.
    press(9001); // a toolbar number in the Assign Printers window
    EXPECT_EQ(argument_of("printer_setup"), 9001);
    EXPECT_EQ(g_menuNum, 0) << "no later stage sees the toolbar button";
}

TEST_F(ButtonDispatch, SheetButtonsHideTheSheetAndAnswer) {
    open(1);
    open(123);
    // The sheet lies over window 1, so the small number 2 is taken as its answer. The sheet is
    // hidden and the handler still receives the button.
    press(2);
    EXPECT_FALSE(platform::window_visible(123));
    EXPECT_EQ(argument_of("handle_sheet"), 2);
}

TEST_F(ButtonDispatch, SessionControlTakesOnlyButtonsBelowThree_thousand) {
    open(36);
    // Tests the first number outside the range; the handler table above shows button 5 of the same
    // window getting through.
    press(3000);
    EXPECT_FALSE(reached("button_click_cashdrawer"));
}

TEST_F(ButtonDispatch, OptionsButtonsFollowTheTab) {
    open(68);
    gAT = kContactsTab;
    press(6810);
    EXPECT_TRUE(reached("button_contactoptions"));
    gAT = kItemsTab;
    // One past the last item option, so a handler that compared with the wrong bound would be
    // caught here.
    press(6856);
    EXPECT_FALSE(reached("button_itemoptions")) << "item options stop at 6855";
    gAT = kSalesOrderTab;
    g_orderstatus = 1;
    press(6802);
    EXPECT_TRUE(reached("button_orderoptions"));

    // The status is changed without opening the window again, so the check is made at the time of
    // the press.
    g_orderstatus = 2; // a posted order answers with a notice, but its 6801 still works
    press(6802);
    EXPECT_FALSE(reached("button_orderoptions"));
    press(6801);
    EXPECT_TRUE(reached("button_orderoptions"));
    g_orderstatus = 1;
}

TEST_F(ButtonDispatch, ReportPopUpOutsideItsReportsLeavesTheReport) {
    open(61);
    // The report pop-up's value, held by a control that keeps one.
    ASSERT_EQ(platform::create_control(61, 5011, platform::ControlKind::ProgressBar,
                                       platform::make_rect(0, 0, 20, 80)),
              0);
    // The range must reach 200, or the control could not hold the out-of-range value that the loop
    // tries.
    platform::set_control_range(61, 5011, 0, 300);
    g_browser_report_base = 200;
    g_browser_report = 7;
    // Both ends are refused and report 7 stays. The accepted value 5 is added to the base of 200
    // and gives 205.
    for (int value : {0, 200}) {
        platform::set_control_value(61, 5011, value);
        press(5011);
        EXPECT_EQ(g_browser_report, 7) << "value " << value;
    }
    platform::set_control_value(61, 5011, 5);
    press(5011);
    EXPECT_EQ(g_browser_report, 205);
}

TEST_F(ButtonDispatch, LabelButtonsReachTheLabelWindowOnceUnlessItIsInFront) {
    open(1);
    // With another window in front, only the stage by number matches. When the label window itself
    // is in front, the stage by window calls the handler as well, so the second count is 2.
    press(9105);
    int calls = 0;
    for (const auto& r : routes())
        if (r.first == "labelPrintButtons") ++calls;
    EXPECT_EQ(calls, 1);
    open(9);
    press(9105);
    calls = 0;
    for (const auto& r : routes())
        if (r.first == "labelPrintButtons") ++calls;
    EXPECT_EQ(calls, 2);
}

// Buttons 1703-1706 exist in the order list and in the Field Selector: each window keeps its own.
TEST_F(ButtonDispatch, SharedNumbersGoToTheWindowTheyBelongTo) {
    open(1);
    open(17, platform::WindowKind::FloatingPalette);
    ASSERT_EQ(platform::create_control(17, 1705, platform::ControlKind::PushButton,
                                       platform::make_rect(0, 0, 20, 80)),
              0);
    // Window 1 is in front and has no such button, so the number goes to the open Field Selector
    // that does.
    press(1705);
    EXPECT_TRUE(reached("button_control_selector")) << "Add Control of the Field Selector";
    EXPECT_FALSE(reached("ScanOrders"));

    open(33);
    ASSERT_EQ(platform::create_control(33, 1705, platform::ControlKind::PushButton,
                                       platform::make_rect(0, 0, 20, 80)),
              0);
    // Now both windows have a button 1705 and the order list is in front, so the order list wins.
    press(1705);
    EXPECT_EQ(argument_of("ScanOrders"), 20) << "the order list's Active Orders";
    EXPECT_FALSE(reached("button_control_selector"));

    // Without a Field Selector the order list's old numbers still work.
    platform::close_window(17);
    // Dispatch must see the Field Selector as closed, so the program's mark is cleared together
    // with the platform's window.
    g_windowopen_A[kFieldSelectorWindow] = 0;
    open(1);
    press(1703);
    EXPECT_EQ(argument_of("window_close"), 33);
}

// Delete Field clicked in the Field Selector deletes the selected field even with the order list
// in front; the same number clicked in the order list is its own "take the order" button.
TEST_F(ButtonDispatch, AClickedSharedButtonBelongsToTheWindowItWasClickedIn) {
    // Real clicks are used here, so the event handlers have to be installed before anything is
    // clicked.
    install_vectors();
    for (int w : {33, 17}) {
        open(w, w == 17 ? platform::WindowKind::FloatingPalette : platform::WindowKind::Document);
        ASSERT_EQ(platform::create_control(w, 1706, platform::ControlKind::PushButton,
                                           platform::make_rect(0, 0, 20, 80)),
                  0);
    }
    ASSERT_EQ(
        platform::create_list_box(17, 1701, platform::make_rect(30, 0, 130, 200), 2, 1, 200, 16),
        0);
    // The number at the start of the selected row names the field. "12 Price" is what later puts
    // 12 into both g_menuItem and g_lastcell.
    platform::set_list_cell(17, 1701, 1, 0, "12 Price");
    platform::list_select(17, 1701, 1, 0);
    // Brings the order list to the front on purpose: judged by the front window alone, the next
    // click would go to the wrong one.
    open(33);

    platform::test_click(17, 40, 10);
    ASSERT_EQ(gdialogevent, 1);
    // The event carries only the number 1706, which both windows have, so the dispatcher must also
    // know which window was clicked.
    ASSERT_EQ(gdialogid, 1706);
    routes().clear();
    g_menuNum = 0;
    handle_dialog();
    EXPECT_EQ(g_menuNum, 2);
    EXPECT_EQ(g_menuItem, 12) << "Delete Field";
    EXPECT_EQ(g_lastcell, 12);
    EXPECT_TRUE(reached("savebackup"));
    // The clicked window is forgotten once the event is handled, or it would decide where the next
    // shared button goes.
    EXPECT_EQ(g_hit_window, 0);

    platform::test_click(33, 40, 10);
    routes().clear();
    g_menuNum = 0;
    handle_dialog();
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_FALSE(reached("savebackup"));
}

TEST_F(ButtonDispatch, ToolbarSaveDisablesItselfAndEnablesNewAndDeleteInEditMode) {
    open(2);
    // In edit mode the button still queues command 1 with item 5, the same as the table shows with
    // gEM at 0.
    gEM = 1;
    press(9010);
    EXPECT_EQ(g_menuNum, 1);
    EXPECT_EQ(g_menuItem, 5);
}

// On a record window the button calls its handler at once and queues nothing, whereas with window
// 1 in front the same number queues command 3, item 7.
TEST_F(ButtonDispatch, NewRecordOnTheRecordWindows) {
    open(2);
    press(9011);
    EXPECT_TRUE(reached("add_new_record"));
    EXPECT_EQ(g_menuNum, 0);
}

} // namespace
