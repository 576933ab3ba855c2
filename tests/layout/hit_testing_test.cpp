// Hit testing, hover and the release of a press, on layouts placed in the cell tables.
#include "click_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "designer/designer_state.h"
#include "layout/control_clicks.h"
#include "layout/field_links.h"
#include "layout/hit_testing.h"
#include "layout/mouse_release.h"
#include "orders/add_item_window.h"
#include "orders/order_window_redraw.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/field_grid.h"
#include "touchkeys/touchkeys_state.h"

#include <functional>
#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

constexpr int kOrderData = 3, kOrderControls = 13, kPadControls = 18;

class HitTesting : public ClickTest {
protected:
    void SetUp() override {
        ClickTest::SetUp();
        // The order tab: overlapping data cells 5 and 6, overlapping controls 3 and 4, a
        // label-only control 7 over data cell 8, an unclickable control 9 over data cell 10, the
        // lines frame 79 over data cell 12, and the keypad area with touch key 21.
        place(5, kOrderData, make_rect(10, 10, 60, 110));
        place(6, kOrderData, make_rect(30, 50, 80, 150));
        place(3, kOrderControls, make_rect(200, 10, 240, 110));
        place(4, kOrderControls, make_rect(210, 50, 250, 150));
        CellLook label;
        label.format = 100;
        place(7, kOrderControls, make_rect(300, 10, 330, 110), label);
        place(8, kOrderData, make_rect(300, 10, 330, 110));
        CellLook decoration;
        decoration.kind = 6;
        place(9, kOrderControls, make_rect(300, 200, 330, 300), decoration);
        place(10, kOrderData, make_rect(300, 200, 330, 300));
        place(79, kOrderControls, make_rect(100, 300, 180, 500));
        place(12, kOrderData, make_rect(110, 310, 150, 400));
        place(100, kOrderControls, make_rect(340, 400, 400, 600));
        place(21, kPadControls, make_rect(350, 410, 390, 460));
        // The items window: a data cell, the scroll controls and a keypad-area cell of its own.
        place(2, 1, make_rect(10, 10, 40, 200));
        place(11, 11, make_rect(100, 10, 130, 60));
        place(12, 11, make_rect(100, 70, 130, 120));
        place(100, 11, make_rect(340, 400, 400, 600));
        // The payments window: a data cell holding a web address.
        place(2, 4, make_rect(10, 10, 40, 200));
        set_field_cell(2, 4, "http://example.invalid/");
        gAT = kSalesOrderTab;
    }
    // Shows the window `w` with the tab that goes with it.
    void show(int w) {
        front(w);
        gAT = int16_t(w == 1 ? 3 : w == 2 ? 1 : w == 3 ? 2 : w == 5 ? 4 : 5);
    }
};

TEST_F(HitTesting, ClickFindsTheCellByWindowTabPointKeysAndMode) {
    struct Case {
        const char* what;
        int window, h, v, key;
        bool layout_mode;
        int lastcell, last_clicked, layer, control, pad;
    };
    const std::vector<Case> cases = {
        {"overlapping data: the higher cell", 1, 60, 40, 0, false, 6, 6, 3, 0, 0},
        {"overlapping controls: the lower control", 1, 60, 220, 0, false, 3, 203, 13, 1, 0},
        {"a label-only control is passed over", 1, 20, 310, 0, false, 8, 8, 3, 0, 0},
        {"a label-only control with Command", 1, 20, 310, kVKCommand, false, 7, 207, 13, 1, 0},
        {"a label-only control with Option", 1, 20, 310, kVKOption, false, 8, 8, 3, 0, 0},
        {"a decoration control (kind 6)", 1, 210, 310, 0, false, 10, 10, 3, 0, 0},
        {"the lines frame 79 outside layout mode", 1, 320, 120, 0, false, 12, 12, 3, 0, 0},
        {"the lines frame 79 in layout mode", 1, 450, 170, 0, true, 79, 279, 13, 1, 0},
        {"a touch key of the keypad area", 1, 420, 370, 0, false, 21, 221, 13, 1, 1},
        {"the keypad area itself, no key", 1, 550, 390, 0, false, 0, 0, 0, 0, 1},
        {"the keypad area on the items window", 2, 420, 370, 0, false, 0, 0, 0, 0, 0},
        {"a data field of the items window", 2, 20, 20, 0, false, 2, 2, 1, 0, 0},
        {"a data field of the payments window", 5, 20, 20, 0, false, 2, 2, 4, 0, 0},
        {"empty space", 1, 590, 5, 0, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.window);
        gLM = int16_t(c.layout_mode);
        hold(c.key);
        g_lastcell = 0;
        g_the_layer = 0;
        g_controlrect_clicked = 0;
        gTPClicked = 0;
        test_script_pointer({}); // no drag: the button is already up in layout mode
        click(c.window, c.h, c.v);
        EXPECT_EQ(g_lastcell, c.lastcell);
        EXPECT_EQ(g_last_clicked, c.last_clicked);
        EXPECT_EQ(g_the_layer, c.layer);
        EXPECT_EQ(g_controlrect_clicked, c.control);
        EXPECT_EQ(gTPClicked, c.pad);
        gLM = 0;
    }
}

// The press after a tab switch: the later press of the double click that switched the tab
// selects no field; a new single click is the clerk's next act and selects it.
TEST_F(HitTesting, OnlyTheRestOfTheSwitchingClickIsSkippedAfterATabSwitch) {
    show(1);
    const struct {
        int16_t press; // the event's click value: -1 a single press, -2 the second of a double
        int lastcell;
    } cases[] = {{-2, 0}, {-1, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        platform::current_event().click = -1;
        gSwitchTab = 1;
        click(1, 60, 220); // a control still acts, and the skip waits for a field
        EXPECT_EQ(g_lastcell, 3);
        EXPECT_EQ(gSwitchTab, 1);
        g_lastcell = 0;
        platform::current_event().click = c.press;
        click(1, 60, 40);
        EXPECT_EQ(g_lastcell, c.lastcell);
        EXPECT_EQ(gSwitchTab, 0);
        platform::current_event().click = -1;
        click(1, 60, 40);
        EXPECT_EQ(g_lastcell, 6);
    }
    platform::current_event() = {};
}

TEST_F(HitTesting, LinksAreLookedAtOnTheRecordAndOrderWindowsOnly) {
    show(5);
    click(5, 20, 20);
    EXPECT_EQ(g_lastcursor, 0) << "the payments window never treats a field as a link";
    place(2, 1, make_rect(10, 10, 40, 200));
    set_field_cell(2, 1, "http://example.invalid/");
    show(2);
    click(2, 20, 20);
    EXPECT_EQ(g_lastcursor, kCursorLink);
    EXPECT_EQ(current_cursor(), CursorShape::PointingHand);
}

TEST_F(HitTesting, HoverSetsTheCursorAndForgetsItOverNothing) {
    show(1);
    pointer(1, 60, 220);
    mouse_in_cell();
    EXPECT_EQ(g_cell_clicked, 3);
    EXPECT_EQ(g_controlrect_clicked, 1);
    EXPECT_EQ(current_cursor(), CursorShape::PointingHand);
    pointer(1, 60, 40);
    mouse_in_cell();
    EXPECT_EQ(g_cell_clicked, 6);
    EXPECT_EQ(g_controlrect_clicked, 0);
    pointer(1, 590, 5);
    mouse_in_cell();
    EXPECT_EQ(g_cell_clicked, 0);
    EXPECT_EQ(g_lastcursor, 0);
    EXPECT_EQ(current_cursor(), CursorShape::Arrow);
}

TEST_F(HitTesting, HoverOverALinkOnlyShowsTheHandEvenWithTheKeyHeld) {
    show(1);
    set_field_cell(6, kOrderData, "http://example.invalid/");
    hold(kVKControl);
    pointer(1, 120, 70);
    mouse_in_cell();
    EXPECT_EQ(g_lastcursor, kCursorLink);
    EXPECT_FALSE(reached("Web")) << "moving over a link opens nothing";
    EXPECT_TRUE(g_tempstring.empty());
}

TEST_F(HitTesting, AHeldPressShowsTheControlInvertedUntilTheRelease) {
    show(1);
    wipe();
    pointer(1, 60, 220, true);
    mouse_in_cell();
    EXPECT_EQ(g_control_cell_inverted, 3);
    EXPECT_EQ(g_mouse_click, 1);
    EXPECT_EQ(at(20, 205), kBlack) << "white turned black where the control is";
    mouse_in_cell(); // a second hover while held leaves it pressed
    EXPECT_EQ(at(20, 205), kBlack);
    pointer(1, 590, 5, false); // released outside: the look returns, nothing runs
    handle_mouse_up();
    EXPECT_EQ(at(20, 205), kWhite);
    EXPECT_EQ(g_control_cell_inverted, 0);
    EXPECT_EQ(g_mouse_click, 0);
    EXPECT_FALSE(reached("queue_command"));
}

TEST_F(HitTesting, ReleasingOnThePressedControlRunsItOnce) {
    show(1);
    g_orderstatus = 1;
    g_controlrect_clicked = 1;
    pointer(1, 20, 205, true);
    mouse_in_cell();
    click(1, 20, 205);
    pointer(1, 20, 205, false);
    handle_mouse_up();
    EXPECT_EQ(g_point, 1);
    EXPECT_EQ(g_menuNum, kCommandMenu);
    EXPECT_EQ(g_menuItem, kCommandAddItemsToOrder);
    // A later press on a data cell released inside the old rectangle runs nothing.
    reset_command_queue();
    routes().clear();
    g_cell_clicked = 6;
    g_mouse_click = 1;
    handle_mouse_up();
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_TRUE(routes().empty());
}

TEST_F(HitTesting, RecordScrollActsWhileHeldAndLeavesNothingPressed) {
    show(2);
    g_last_record_A[1] = 1;
    test_script_pointer({{2, 20, 110, true}, {2, 20, 110, false}});
    pointer(2, 20, 110, true);
    mouse_in_cell();
    EXPECT_TRUE(reached("print_item_window")) << "the records scrolled";
    EXPECT_EQ(g_control_cell_inverted, 0);
    EXPECT_EQ(g_cell_clicked, 0);
    handle_mouse_up();
    EXPECT_FALSE(reached("queue_command"));
}

TEST_F(HitTesting, OrderScrollStaysPressedUntilTheRelease) {
    show(1);
    place(17, kOrderControls, make_rect(260, 10, 290, 60));
    test_script_pointer({{1, 20, 270, true}, {1, 20, 270, false}});
    pointer(1, 20, 270, true);
    mouse_in_cell();
    EXPECT_EQ(g_control_cell_inverted, 17);
    EXPECT_EQ(g_mouse_click, 1);
}

TEST_F(HitTesting, TheFirstMoveClosesTheMessageWindow) {
    front(163);
    g_showmessage = 1;
    show(2);
    pointer(2, 590, 5);
    mouse_in_cell();
    EXPECT_FALSE(window_exists(163));
    EXPECT_EQ(g_showmessage, 0);
}

TEST_F(HitTesting, TabOrderIsNumberedByReleasedClicks) {
    show(1);
    test_push_button_answer(2); // "No": nothing starts, the counter is reset
    g_incfield = 7;
    set_field_tab_order();
    EXPECT_EQ(g_assign_field_order, 0);
    EXPECT_EQ(g_incfield, 0);

    font_at(6, 5, kOrderData) = 9;
    test_push_button_answer(1); // "Yes"
    set_field_tab_order();
    EXPECT_EQ(g_assign_field_order, kOrderData);
    EXPECT_EQ(gEM, 0);
    EXPECT_EQ(font_at(6, 5, kOrderData), 0) << "the old order is cleared";
    auto release_on = [&](int last_clicked) {
        g_last_clicked = int16_t(last_clicked);
        handle_mouse_up();
    };
    release_on(5);
    release_on(5); // the same field twice in a row is numbered once
    release_on(6);
    release_on(203); // a control uses a number and numbers nothing
    release_on(5);
    release_on(0);
    EXPECT_EQ(font_at(5, 5, kOrderData), 4);
    EXPECT_EQ(font_at(6, 5, kOrderData), 2);
    EXPECT_EQ(font_at(0, 5, kOrderData), 5);
    EXPECT_EQ(wfield_at(0, 5, kOrderData), kTabOrderMark);

    layout_menu_command(kLayoutSetFieldTabOrder); // ends it: the layout is written
    EXPECT_EQ(g_assign_field_order, 0);
    EXPECT_EQ(gEM, 1);
}

TEST_F(HitTesting, AnInjectedClickOnADrawnWindowRunsTheControlOnRelease) {
    install_vectors();
    install_input_state_filter();
    show(1);
    g_orderstatus = 1;
    CellLook look;
    look.back = kBlue;
    place(14, kOrderControls, make_rect(260, 200, 290, 300), look); // the text document
    print_window(1);
    flush_window(1);
    pointer(1, 250, 275); // where the click lands
    test_inject_click(1, 250, 275);
    EXPECT_EQ(g_mouse_click, 1);
    EXPECT_EQ(g_menuNum, 0) << "nothing runs on the press";
    check_events(); // the main loop's pass after the release
    EXPECT_EQ(g_mouse_click, 0);
    EXPECT_EQ(g_point, 1);
    EXPECT_EQ(g_menuNum, kDocumentMenu);
    EXPECT_EQ(g_menuItem, kDocumentTextDocument);
}

} // namespace
