// Scrolling the order lines by keys and by a held arrow, paging the touch-key pad, and fading
// the message window. Held buttons are scripted: each poll of the button takes one step.
#include "orders/order_window_fixture.h"

#include "common/front_window.h"
#include "common/notices.h"
#include "orders/add_item.h"
#include "orders/order_lines_area.h"
#include "orders/order_scrolling.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/touchkeys_state.h"

using namespace order_window_test;
using platform::PointerStep;

namespace {

// Drives the scrolling code against window 1 and checks the global offsets it leaves behind.
// g_start_line counts the order lines scrolled past, and gTPoffset does the same for the key pad.
// Tests of a held button load a pointer script before the call, because the scroll loops poll the
// button until it is released or a limit stops them. The last test follows the message window
// through a partial fade and its closing.
class Scrolling : public OrderWindowTest {
protected:
    void SetUp() override {
        OrderWindowTest::SetUp();
        open_window(1, 640, 480);
        platform::test_pump_events(); // activations of earlier windows come first
        platform::select_window(1);
        lines_layout(3);
        g_orderstatus = 1;
        g_start_line = 0;
    }
    void TearDown() override {
        // A loop that stops early leaves steps unread, so the script is emptied before the next
        // test.
        platform::test_script_pointer({});
        OrderWindowTest::TearDown();
    }
    // Gives polls_down pressed steps and one released: held(2) is down, down, up.
    static std::vector<PointerStep> held(int polls_down) {
        std::vector<PointerStep> steps(size_t(polls_down), PointerStep{1, 300, 200, true});
        steps.push_back(PointerStep{1, 300, 200, false});
        return steps;
    }
};

TEST_F(Scrolling, ArrowKeysStopAtTheLimits) {
    order_lines(5);
    g_addingitems = 1;
    for (int i = 0; i < 8; ++i)
        scroll_order_down();
    EXPECT_EQ(g_start_line, 4) << "line 5 stays in view";
    EXPECT_EQ(g_addingitems, 0) << "a manual scroll stops following the newest line";
    for (int i = 0; i < 8; ++i)
        scroll_order_up();
    EXPECT_EQ(g_start_line, 0);
}

TEST_F(Scrolling, HeldArrowScrollsUntilReleased) {
    order_lines(20);
    platform::test_script_pointer(held(2));
    ScrollOrder(1);
    EXPECT_EQ(g_start_line, 3) << "one line, then one per poll while the button was down";
    EXPECT_EQ(platform::test_pointer_steps_left(), 0);
}

TEST_F(Scrolling, HeldUpArrowStopsAtTheFirstLine) {
    order_lines(20);
    // The first step, to 2, needs no poll. Two polls then reach 0 and a third finds nothing left
    // to scroll, which uses 3 of the 11 scripted steps.
    g_start_line = 3;
    platform::test_script_pointer(held(10));
    ScrollOrder(0);
    EXPECT_EQ(g_start_line, 0);
    EXPECT_EQ(platform::test_pointer_steps_left(), 8)
        << "it stopped by itself, the button still down";
}

TEST_F(Scrolling, HeldArrowStopsWhenWindowOneLeavesTheFront) {
    order_lines(20);
    open_window(2, 200, 100);
    platform::select_window(2);
    // The button is down for five polls, yet not even the first unpolled step may happen while
    // window 2 is in front.
    platform::test_script_pointer(held(5));
    ScrollOrder(1);
    EXPECT_EQ(g_start_line, 0);
}

// The limit is tested on the offset before the step, which is why 99 may still go to 103 while 100
// stays. Stepping back must not pass zero, and gDontAdd is set when a backward step really moves
// the pad.
TEST_F(Scrolling, PadSteps) {
    struct Case {
        int rows, columns, offset, direction, expected, dont_add;
    } cases[] = {
        {3, 4, 0, 1, 4, 0},                         // a 4 x 3 pad steps one row of 4 keys
        {3, 4, 100, 1, 100, 0},                     // nothing forward from 100
        {3, 4, 99, 1, 103, 0},  {3, 4, 2, 0, 2, 0}, // back from 2 with a step of 4: nothing
        {3, 4, 6, 0, 2, 1},     {1, 6, 5, 0, 4, 1}, // a single row steps one key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns << " from " << c.offset);
        gTKrow = int16_t(c.rows);
        gTKcol = int16_t(c.columns);
        gTPoffset = int16_t(c.offset);
        gDontAdd = 0;
        // The button is already up at the first poll, so each call makes a single step at most.
        platform::test_script_pointer({PointerStep{1, 10, 10, false}});
        ScrollKeyPad(int16_t(c.direction));
        EXPECT_EQ(gTPoffset, c.expected);
        EXPECT_EQ(gDontAdd, c.dont_add);
    }
}

TEST_F(Scrolling, FadingTheMessageWindow) {
    platform::close_window(163);
    g_windowopen_A[163] = 0;
    fadewindow(0.5);
    EXPECT_EQ(platform::front_window(), 1) << "no message: nothing changes";

    ASSERT_EQ(platform::create_window(163, platform::WindowKind::Notice,
                                      platform::make_rect(10, 10, 60, 300), ""),
              0);
    platform::show_window(163);
    g_windowopen_A[163] = 1;
    g_in_window = 1;
    g_showmessage = 1;
    // These start away from their resting values so that the resets checked after closing can be
    // seen.
    g_fadeon = 1;
    g_fade = 0.3;
    g_fade_amount = 0.001;
    g_change_amount = 4.25;
    // An amount above zero just sets the opacity; the window and the change amount stay.
    fadewindow(0.5);
    EXPECT_DOUBLE_EQ(platform::window_opacity(163), 0.5);
    EXPECT_EQ(g_change_amount, 4.25);

    // Zero closes the window and puts the whole fade state back.
    fadewindow(0);
    EXPECT_FALSE(platform::window_exists(163));
    EXPECT_EQ(g_windowopen_A[163], 0);
    EXPECT_EQ(g_showmessage, 0);
    EXPECT_EQ(g_fadeon, 0);
    EXPECT_EQ(g_fade, 0);
    EXPECT_DOUBLE_EQ(g_fade_amount, 0.01);
    EXPECT_EQ(g_change_amount, 0) << "closing the change message forgets the change";
    EXPECT_EQ(platform::front_window(), 1);

    // The change amount is forgotten only together with a message that is really closed, so a
    // second call must leave a new one alone.
    g_change_amount = 1.5;
    fadewindow(0);
    EXPECT_EQ(g_change_amount, 1.5) << "with no message up nothing changes";
}

} // namespace
