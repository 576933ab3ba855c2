// Dialog routing: a dialog event (kind and id) recorded through the platform's dialog vector
// reaches its handler by kind and window number; mouse-downs, redraw requests and the small
// order-screen routines.
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/list_boxes.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/open_order.h"
#include "common/swipe_capture.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "designer/designer_state.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/layout_state.h"
#include "layout/window_closing.h"
#include "orders/line_clipboard.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/geometry.h"
#include "platform/testing_gui.h"
#include "platform/window_limits.h"
#include "route_recorder.h"
#include "shell/dialog_routing.h"
#include "shell/globals.h"
#include "shell/routing_table.h"
#include "shell/startup.h"
#include "storage/cell_tables.h"
#include "tender/tender_entry.h"
#include "touchkeys/touchpad_window.h"

#include <gtest/gtest.h>

namespace {

// Puts the routing globals into a known state and supplies deliver(), which sends one event
// through the platform's dialog vector and then lets the loop's handler act on it.
class DialogRouting : public RouteTest {
protected:
    // The base fixture is set up first, then the vectors are installed, without which a delivered
    // event would not reach gdialogevent. The starting state is the sales order tab, program
    // active, with layout and edit mode off.
    void SetUp() override {
        RouteTest::SetUp();
        install_vectors();
        gLM = 0;
        gEM = 0;
        gAT = kSalesOrderTab;
        gLAT = kSalesOrderTab;
        gWR = 0;
        g_program_active = 1;
        g_activelistwindow = 20;
        g_controlwindow = 0;
        g_list_function = 0;
        g_update_order = 0;
        g_department_touchpad = 0;
        g_keypad_page = 0;
        gResumeWindow = 0;
    }

    // The platform reports a dialog event; the loop handles it after its periodic work.
    void deliver(int kind, int id) {
        platform::deliver_dialog_event(kind, id);
        // The event is only recorded at this point and nothing has been dispatched yet. A fatal
        // failure here ends deliver() but not the test that called it.
        ASSERT_EQ(gdialogevent, kind);
        // Cleared between recording and handling, so the routes a test sees come from
        // handle_dialog alone and not from opening windows.
        routes().clear();
        handle_dialog();
        EXPECT_EQ(gdialogevent, 0) << "the pending event is cleared";
    }
};

// One row of a routing table: the window brought to the front, the event delivered to it and the
// first handler expected.
struct Route {
    int window;
    int kind;
    int id;
    const char* handler; // "" when nothing is reached
};

// For kind 5 the id is the window's number. Windows 5, 19 and 31 are listed with an empty handler
// to pin down that a draw request for them reaches nothing.
TEST_F(DialogRouting, DrawContentReachesTheWindowsDrawer) {
    const Route table[] = {
        {1, 5, 1, "print_window"},
        {2, 5, 2, "print_item_window"},
        {3, 5, 3, "print_contact_window"},
        {4, 5, 4, "print_layout_window"},
        {7, 5, 7, "start_window_buttons"},
        {18, 5, 18, "drawnewkeypad"},
        {34, 5, 34, "WindowSettingsButtons"},
        {40, 5, 40, "FormatWnd"},
        {5, 5, 5, ""},
        {19, 5, 19, ""},
        {31, 5, 31, ""},
    };
    for (const Route& r : table) {
        open(r.window);
        deliver(r.kind, r.id);
        EXPECT_EQ(first_route(), r.handler) << "window " << r.window;
    }
}

// For kind 16 the id is the key code, and the window in front decides who gets it. Some windows
// accept only certain keys: 33 passes on 13 and 3 but drops 'a', and 15 takes 30 and 31 only.
TEST_F(DialogRouting, KeysWithoutFocusGoByTheWindowInFront) {
    const Route table[] = {
        {1, 16, 'a', "keypress"},
        {5, 16, '1', "keypress"},
        {15, 16, 30, "button_editgiftcard"},
        {15, 16, 31, "button_editgiftcard"},
        {15, 16, 'a', ""},
        {33, 16, 13, "keypress_list"},
        {33, 16, 3, "keypress_list"},
        {33, 16, 'a', ""},
        {61, 16, 'x', "keypress_browser"},
        {123, 16, 'y', "keypress_sheet"},
        {20, 16, 29, "keypresslist"},
        {19, 16, '7', "keypress_add_item"},
        {6, 16, '2', "keypress_prefs"},
        {52, 16, 'a', ""},
    };
    for (const Route& r : table) {
        open(r.window);
        // Set to a non-zero value so that the reset to 0 is visible, even for keys that reach no
        // handler.
        g_keyscroll = 4;
        deliver(r.kind, r.id);
        EXPECT_EQ(first_route(), r.handler) << "window " << r.window << " key " << r.id;
        EXPECT_EQ(g_keyscroll, 0);
    }
    // The gift-card window's arrows press its button 100.
    open(15);
    deliver(16, 31);
    EXPECT_EQ(argument_of("button_editgiftcard"), 100);
}

TEST_F(DialogRouting, KeysInLayoutModeNudgeCellsOfTheControlLayer) {
    open(2);
    gLM = 1;
    // With a control rectangle clicked, the layer is the tab plus 10. Window 2 gives tab 1, hence
    // layer 11.
    g_controlrect_clicked = 1;
    deliver(16, 28);
    EXPECT_EQ(first_route(), "check_keys");
    EXPECT_EQ(g_the_layer, 1 + 10) << "items tab, control buttons";
    // DialogRouting::SetUp does not reset this flag, so the test clears it itself.
    g_controlrect_clicked = 0;
}

// For kind 1 the id is the button number. Both the argument passed on and the command left in the
// queue are checked, which follows the hit through to its effect.
TEST_F(DialogRouting, ControlHitsGoToTheButtonDispatcher) {
    open(1);
    deliver(1, 9003);
    EXPECT_EQ(first_route(), "handlebuttons");
    EXPECT_EQ(argument_of("handlebuttons"), 9003);
    EXPECT_EQ(g_menuNum, 5);
    EXPECT_EQ(g_menuItem, 1) << "the toolbar's Sales button";
}

// Windows 2 to 5 each have a fixed tab, and the layer follows it: window 4, for example, gives 5
// for both. Window 1 serves several tabs, so its tab comes from gLAT instead.
TEST_F(DialogRouting, TheFrontWindowSetsTheTab) {
    const int tabs[][2] = {{2, 1}, {3, 2}, {4, 5}, {5, 4}};
    for (const auto& t : tabs) {
        open(t[0]);
        deliver(8, t[0]); // zoomed: nothing else happens
        EXPECT_EQ(gAT, t[1]) << "window " << t[0];
        EXPECT_EQ(g_the_layer, t[1]);
        EXPECT_EQ(gactiveWnd, t[0]);
    }
    gLAT = kHomeTab;
    open(1);
    deliver(8, 1);
    EXPECT_EQ(gAT, 6) << "window 1 shows the tab it showed last";
}

TEST_F(DialogRouting, CloseBoxes) {
    open(43, platform::WindowKind::Document);
    deliver(4, 43);
    EXPECT_EQ(g_menuNum, 100);
    EXPECT_EQ(g_menuItem, 1) << "closing the palette leaves layout mode";
    EXPECT_EQ(argument_of("window_close"), 43);

    // The palette's command is still in the queue. It is cleared here so that the last check can
    // show that closing window 33 queues nothing.
    g_menuNum = g_menuItem = 0;
    open(33);
    g_list_function = 4;
    g_request_clerk = 1;
    deliver(4, 33);
    EXPECT_EQ(g_list_function, 0);
    EXPECT_EQ(g_request_clerk, 0);
    EXPECT_EQ(argument_of("window_close"), 33);
    EXPECT_EQ(g_menuNum, 0);
}

// Kind 3 is a click in a window that was not active. Depending on the window it sets the tab and
// redraws, repairs the keypad page, or wakes the program, and an unsaved order is saved before
// anything else.
TEST_F(DialogRouting, ClicksInInactiveWindows) {
    open(1);
    // Window 2 is opened last so that it is the one in front when the click arrives.
    open(2);
    deliver(3, 2);
    EXPECT_EQ(gAT, 1);
    EXPECT_EQ(first_route(), "print_item_window");

    open(3);
    deliver(3, 3);
    EXPECT_EQ(gAT, 2);
    EXPECT_EQ(first_route(), "print_contact_window");

    open(18);
    // Page 4 is replaced by 11 in both page variables before the keypad is drawn. Further down,
    // page 12 is left as it is.
    g_department_touchpad = 4; // not a department page
    deliver(3, 18);
    EXPECT_EQ(g_department_touchpad, 11);
    EXPECT_EQ(g_keypad_page, 11);
    EXPECT_EQ(argument_of("drawnewkeypad"), 1);

    open(1);
    g_keypad_page = 12;
    // The program is marked inactive so that the click has to make it active again as well as
    // reach check_backdrop.
    g_program_active = 0;
    deliver(3, 1);
    EXPECT_EQ(g_program_active, 1);
    EXPECT_EQ(first_route(), "check_backdrop");
    EXPECT_EQ(g_keypad_page, 12) << "the click goes on to act on the page it shows";
    EXPECT_EQ(gWR, 1);

    open(67);
    deliver(3, 67);
    EXPECT_EQ(argument_of("button_serialnum"), 8);

    g_update_order = 1;
    deliver(3, 67);
    EXPECT_EQ(first_route(), "save_order") << "an unsaved order is saved first";
    // Put back to 0 so that the pretended unsaved order does not outlive the test.
    g_update_order = 0;
}

TEST_F(DialogRouting, ActivationSetsMinimumSizesTabsAndLiveBounds) {
    platform::test_set_screen_size(1920, 1080);
    open(1);
    // The window starts smaller than the minimum that its activation is expected to set.
    platform::size_window(1, 600, 400);
    deliver(18, 1);
    int width = 0, height = 0;
    ASSERT_TRUE(platform::window_min_size(1, width, height));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    // Never more than the screen holds below its top margin: the window stays on it.
    platform::test_set_screen_size(1024, 768);
    deliver(18, 1);
    ASSERT_TRUE(platform::window_min_size(1, width, height));
    EXPECT_EQ(width, 1024);
    // The margin at the top takes 45 of the 768 rows, which leaves 723. The width has no such
    // margin, so 1024 still fits.
    EXPECT_EQ(height, 723);
    platform::test_set_screen_size(0, 0);
    EXPECT_EQ(first_route(), "print_window");
    EXPECT_TRUE(reached("win_pos"));

    open(2);
    gAT = kSalesOrderTab;
    deliver(18, 2);
    EXPECT_EQ(gAT, 1);
    EXPECT_FALSE(reached("print_item_window")) << "the items tab without a redraw";
    EXPECT_EQ(argument_of("win_pos"), 2);

    // A negative id reports the deactivation of that window; a positive one reports its
    // activation.
    deliver(18, -2);
    EXPECT_TRUE(routes().empty()) << "a deactivation does nothing more";
}

// The desktop reports the application's (de)activation and, in the same batch, the window's: the
// loop still acts on the application's.
TEST_F(DialogRouting, ApplicationActivationHidesAndBringsBackTheStartupBackdrop) {
    open(1);
    open(1000, platform::WindowKind::Backdrop);
    // Window 1 is opened again to bring it in front of the backdrop. That makes it the window to
    // be remembered in gResumeWindow.
    open(1);
    platform::test_set_application_active(true); // a known state to change from
    // Setting the known state may itself have recorded events, so both pending ones are dropped
    // before the part under test.
    g_application_event = 0;
    gdialogevent = 0;

    platform::test_set_application_active(false);
    platform::deliver_dialog_event(18, -1);
    // The application's event is handled before the window's, and the window event from the same
    // batch must not undo its result.
    handle_application_event();
    handle_dialog();
    EXPECT_EQ(g_program_active, 0);
    EXPECT_EQ(gResumeWindow, 1);
    // The table tells a hidden backdrop from an open one: 9 while other programs are in front, 1
    // once it is back.
    EXPECT_EQ(g_windowopen_A[kBackdropWindow], 9);
    EXPECT_FALSE(platform::window_visible(1000)) << "other programs show";

    // Overwritten so that the 1 expected below has to be written again during reactivation and
    // cannot be left over from the deactivation.
    gResumeWindow = 1000;
    platform::deliver_dialog_event(5, 1);
    platform::test_set_application_active(true);
    platform::deliver_dialog_event(18, 1);
    handle_application_event();
    handle_dialog();
    EXPECT_EQ(g_program_active, 1);
    EXPECT_EQ(gResumeWindow, 1);
    EXPECT_EQ(g_windowopen_A[kBackdropWindow], 1);
    EXPECT_TRUE(platform::window_visible(1000)) << "the backdrop is back";
}

// For kind 22 the id is a phase: 3 ends a move and queues 15000 plus the window number, so window
// 7 gives 15007, while 2 and 9 queue nothing. For kind 30 the id is the window that was resized.
TEST_F(DialogRouting, FramePhasesAndResizes) {
    open(7);
    g_menuItem = 42;
    deliver(22, 3);
    EXPECT_EQ(g_menuNum, 15007) << "a move queues its command";
    EXPECT_EQ(g_menuItem, 42) << "and leaves the queued item";

    // Cleared so that a command queued by the next two phases could not be mistaken for the
    // earlier 15007.
    g_menuNum = 0;
    deliver(22, 2);
    deliver(22, 9);
    EXPECT_EQ(g_menuNum, 0) << "starting a resize or a drag queues nothing";

    open(1);
    g_menuItem = 7;
    deliver(30, 1);
    EXPECT_EQ(g_menuNum, 619);
    EXPECT_EQ(g_menuItem, 7);
    EXPECT_TRUE(reached("ResizeLayout"));
    EXPECT_GT(g_windowheight, 0);

    // Only window 1 queues command 619 in this test. The queue is emptied first to show that
    // window 31 reaches ReportWindow directly and leaves no command.
    g_menuNum = 0;
    open(31);
    deliver(30, 31);
    EXPECT_EQ(first_route(), "ReportWindow");
    EXPECT_EQ(g_menuNum, 0);
}

// For kind 20 the id is a window number. Entering the control window 43 sets g_controlwindow, and
// entering window 1 clears it again.
TEST_F(DialogRouting, TrackingAreasOfControlWindows) {
    open(1);
    deliver(20, 43);
    EXPECT_EQ(g_controlwindow, 1);
    deliver(20, 1);
    EXPECT_EQ(g_controlwindow, 0);
}

// The mark is indexed by window number, not by tab: window 2 shows tab 1, yet entry 2 is the one
// set. The entry is cleared at the end because the array is global.
TEST_F(DialogRouting, PointerOverTheInPlaceFieldMarksAnEditPending) {
    open(2);
    gAE_A[2] = 0;
    deliver(21, 99);
    EXPECT_EQ(gAE_A[2], 1);
    EXPECT_EQ(first_route(), "convert_button");
    gAE_A[2] = 0;
}

// Window 2 is in front both times. A request of 2 raises window 1 and draws it, while 1 draws
// whatever is in front. Both are reset to 0 once served.
TEST_F(DialogRouting, RedrawRequestTwoBringsTheSellingWindowForwardFirst) {
    open(1);
    open(2);
    gWR = 2;
    refreshmain();
    EXPECT_EQ(platform::front_window(), 1);
    EXPECT_EQ(first_route(), "print_window");
    EXPECT_EQ(gWR, 0);

    routes().clear();
    open(2);
    gWR = 1;
    refreshmain();
    EXPECT_EQ(first_route(), "print_item_window") << "1 redraws the window in front";
    EXPECT_EQ(gWR, 0);
}

// Gives window 1 a plain white surface and two cells with known rectangles, so that a highlight
// can be read back from the pixels.
class MouseRouting : public DialogRouting {
protected:
    void SetUp() override {
        DialogRouting::SetUp();
        open(1);
        platform::set_port_window(1);
        // The surface has to be white beforehand, because inverting white gives the black that
        // inverted_at() looks for.
        platform::fill_rect(platform::make_rect(0, 0, 400, 600), platform::kWhite);
        // Cells 12 and 38 of the order layer.
        for (int cell : {12, 38}) {
            // Rows 0 to 3 hold top, left, bottom and right. Cell 12 spans 148 to 178 across and
            // cell 38 spans 252 to 282, so the two do not overlap and one cannot darken the
            // other's test pixel.
            cell_at(cell, 0, 3) = 100;
            cell_at(cell, 1, 3) = static_cast<int16_t>(100 + cell * 4);
            cell_at(cell, 2, 3) = 120;
            cell_at(cell, 3, 3) = static_cast<int16_t>(130 + cell * 4);
        }
        gAT = kSalesOrderTab;
        g_mouseclick = -2; // a double click: the cell is the one the first click found
        g_controlrect_clicked = 0;
        g_assign_field_order = 1;
        g_cell_inverted = 0;
        g_mouse_click = 0;
    }
    // These globals outlive the test, so they are cleared before the base fixture is torn down. A
    // leftover g_cell_inverted would name a cell that is no longer highlighted.
    void TearDown() override {
        g_assign_field_order = 0;
        g_cell_inverted = 0;
        g_mouse_click = 0;
        DialogRouting::TearDown();
    }
    bool inverted_at(int cell) {
        platform::RGBColor c;
        // Samples a point inside the cell, 2 to the right of its left edge and 10 below its top.
        // For cell 12 that is (150, 110).
        platform::port_pixel(1, 100 + cell * 4 + 2, 110, c);
        return c.red == 0 && c.green == 0 && c.blue == 0;
    }
};

TEST_F(MouseRouting, APressOnACellInvertsItWhileFieldOrderIsAssigned) {
    g_cell_clicked = 12;
    handle_mouse();
    EXPECT_EQ(g_mouse_click, 1);
    EXPECT_EQ(g_cell_inverted, 12);
    EXPECT_TRUE(inverted_at(12));
}

// Cell 38 has a proper rectangle from SetUp and would be visible if inverted, so the white pixel
// shows that the cell number itself excludes it.
TEST_F(MouseRouting, CellsThirtyEightAndSeventyNineAreNeverHighlighted) {
    g_cell_clicked = 38;
    handle_mouse();
    EXPECT_EQ(g_cell_inverted, 0);
    EXPECT_FALSE(inverted_at(38));
}

// Uses the same cell as the highlighting test, so gLM is the only difference. The press is not
// even noted in g_mouse_click.
TEST_F(MouseRouting, NothingInLayoutMode) {
    gLM = 1;
    g_cell_clicked = 12;
    handle_mouse();
    EXPECT_EQ(g_mouse_click, 0);
    EXPECT_FALSE(inverted_at(12));
}

// Opening window 5 on top moves the press to the payments tab, where the clicked cell goes to
// ClickEdit and is remembered in g_lastcell.
TEST_F(MouseRouting, APaymentAmountCellIsEditedInPlace) {
    open(5);
    g_cell_clicked = 20;
    handle_mouse();
    EXPECT_EQ(gAT, 4);
    EXPECT_EQ(argument_of("ClickEdit"), 20);
    EXPECT_EQ(g_lastcell, 20);
}

TEST_F(DialogRouting, LineClipboardNeedsAnActiveOrderWithSelectedLines) {
    gAT = kSalesOrderTab;
    g_orderstatus = 1;
    g_line_selected_A.fill(0);
    xcv_selected_items(2);
    EXPECT_TRUE(routes().empty()) << "no line selected";
    g_line_selected_A[7] = 1;
    xcv_selected_items(2);
    EXPECT_EQ(first_route(), "copy_line");
    routes().clear();
    g_orderstatus = 2;
    xcv_selected_items(1);
    EXPECT_TRUE(routes().empty()) << "a posted order";
    g_line_selected_A.fill(0);
    g_orderstatus = 0;
}

// A non-zero value in row 1 of cell 97 on layer 3 counts as the cell being in the layout. The
// command is queued by number alone, so the item 3 set beforehand stays.
TEST_F(DialogRouting, AddLineItemNeedsItsCellInTheOrderLayout) {
    cell_at(97, 1, 3) = 0;
    add_line_item();
    EXPECT_EQ(g_menuNum, 0);
    cell_at(97, 1, 3) = 5;
    g_menuItem = 3;
    add_line_item();
    EXPECT_EQ(g_menuNum, 6055);
    EXPECT_EQ(g_menuItem, 3);
    cell_at(97, 1, 3) = 0;
}

// The amount typed so far must be taken over before the field is closed, as its text is gone
// afterwards. "12.50" is therefore expected both as the number 12.5 and as the unchanged text.
TEST_F(DialogRouting, ACardSentinelInTheAmountFieldStartsASwipe) {
    open(5);
    ASSERT_EQ(platform::create_control(5, 99, platform::ControlKind::EditText,
                                       platform::make_rect(10, 10, 30, 200)),
              0);
    platform::set_control_text(5, 99, "12.50");
    gAT = kPaymentsTab;
    // The field is marked as open in both the per-window table and the global, and both must be 0
    // once the swipe has started.
    gEFS_A[5] = 5;
    g_editfield = 5;
    g_filterkey = ';';
    cardscan_check();
    g_filterkey = 0;
    EXPECT_DOUBLE_EQ(g_last_payment_amount, 12.5);
    EXPECT_EQ(g_amount_tendered, "12.50");
    EXPECT_FALSE(platform::control_exists(5, 99)) << "the amount field is closed";
    EXPECT_EQ(gEFS_A[5], 0);
    EXPECT_EQ(g_editfield, 0);
    EXPECT_EQ(gWR, 1);
    EXPECT_TRUE(reached("cardscan_started"));
}

} // namespace
