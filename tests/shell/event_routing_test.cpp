// Event routing: card swipes typed by a keyboard-wedge reader, special keys, and where a
// mouse-down goes. Input is injected as a person's would be, into a real selling window.
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/open_order.h"
#include "common/route_trace.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "orders/add_item_window.h"
#include "orders/item_entry.h"
#include "platform/event_pump.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "shell/event_routing.h"
#include "shell/startup.h"
#include "storage/preferences.h"
#include "tender/card_processing.h"
#include "tender/tender_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using platform::current_event;

constexpr uint16_t kLeftArrowKeyCode = 123;

// Each test starts with the selling window, window 1, open and routing installed. It injects keys
// or clicks and reads the outcome from globals, which outlive a test: what reset() does not cover
// has to be put back by the test that changed it.
class Routing : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is held at 1000 so that a time noted while routing can be compared exactly, as
        // gLastCardScan is in the first swipe test.
        platform::test_set_ticks(1000);
        install_vectors();
        ASSERT_EQ(platform::create_window(1, platform::WindowKind::Document,
                                          platform::make_rect(50, 50, 450, 650), "Sales"),
                  0);
        platform::select_window(kSellingWindow);
        reset();
    }
    void reset() {
        g_pref_A = {};
        g_program_active = 1;
        gAT = kSalesOrderTab;
        gLM = 0;
        g_orderstatus = 1;
        g_lastpaymenttype = 0;
        g_controlwindow = 0;
        g_menuNum = g_menuItem = 0;
        g_valid_creditcard_scanned = 0;
        g_paymentrequest = 1;
        clear_swipe_capture();
    }
    void TearDown() override {
        platform::close_window(1);
        platform::test_release_ticks();
    }

    // Types one character and tells whether the event was consumed.
    bool type(char c) {
        // A key that routing has used up leaves kNullEvent in the shared event record, and one
        // passed on keeps its kind. The answer holds only until the next event overwrites the
        // record.
        platform::test_type_text(std::string(1, c));
        return current_event().kind == platform::kNullEvent;
    }
    void type_all(const std::string& text) {
        for (char c : text)
            type(c);
    }
};

TEST_F(Routing, SwipeOfTwoTracksIsCapturedWithoutItsSentinels) {
    g_pref_A[kPrefCardProcessorKind] = 2; // the card client with a keyboard-wedge reader
    EXPECT_TRUE(type('%'));
    // The state is 1 while the first track is collected, 2 from its '?' on, and 0 again at the
    // second '?'. The swipe becomes valid with that last step, not before it.
    EXPECT_EQ(g_creditcard_scanned, 1);
    EXPECT_EQ(gLastCardScan, 1000u);
    type_all("B4111^DOE/J");
    EXPECT_TRUE(type('?'));
    EXPECT_EQ(g_creditcard_scanned, 2);
    type_all(";4111=29");
    EXPECT_EQ(g_valid_creditcard_scanned, 0);
    EXPECT_TRUE(type('?'));
    EXPECT_EQ(g_creditcard_scanned, 0);
    EXPECT_EQ(g_valid_creditcard_scanned, 1);
    EXPECT_EQ(g_paymentrequest, 0);
    // Both tracks end up in one buffer. The '%' and the two '?' are gone, but the ';' that opens
    // the second track stays and divides them.
    EXPECT_EQ(g_cctrackdata, "B4111^DOE/J;4111=29");
    // The start sentinel counts against the second buffer's two characters without being stored.
    EXPECT_EQ(g_cctrackdata2, "B");
}

TEST_F(Routing, SwipeStartNeedsTheCardClientReaderAndAnOpenOrder) {
    // The first two rows start a capture, on tabs 3 and 4. Each of the others spoils one condition
    // of the first row: reader 0, tab 1, then order status 2.
    struct Case {
        int reader;
        int tab;
        int status;
        int16_t expected_state;
    } cases[] = {{2, 3, 1, 1}, {2, 4, 1, 1}, {0, 3, 1, 0}, {2, 1, 1, 0}, {2, 3, 2, 0}};
    for (const Case& c : cases) {
        reset();
        g_pref_A[kPrefCardProcessorKind] = c.reader;
        gAT = static_cast<int16_t>(c.tab);
        g_orderstatus = static_cast<int16_t>(c.status);
        type('%');
        EXPECT_EQ(g_creditcard_scanned, c.expected_state)
            << "reader " << c.reader << " tab " << c.tab << " status " << c.status;
    }
}

TEST_F(Routing, CaptureBufferStopsGrowingAt250Characters) {
    g_pref_A[kPrefCardProcessorKind] = 2;
    type('%');
    type_all(std::string(300, '7'));
    EXPECT_EQ(g_cctrackdata.size(), kSwipeBufferLimit);
    EXPECT_EQ(g_cctrackdata2, "7");
    // With the buffer full and the second buffer done, a key is no longer consumed.
    EXPECT_FALSE(type('7'));
}

TEST_F(Routing, ArrowWithACardPaymentPendingStartsTheSecondTrack) {
    // With scrolling allowed the arrow is not dropped for want of it, so the null event below
    // comes from the capture. The state goes straight to 2 without a '%', and the arrow itself
    // becomes the buffer's first character.
    g_pref_A[kPrefArrowKeysScroll] = 1;
    g_lastpaymenttype = 3;
    platform::test_inject_key(kLeftArrowKeyCode, platform::kLeftArrowChar);
    EXPECT_EQ(current_event().kind, platform::kNullEvent);
    EXPECT_EQ(g_creditcard_scanned, 2);
    EXPECT_EQ(g_cctrackdata, std::string(1, char(platform::kLeftArrowChar)));
}

TEST_F(Routing, ArrowIsDroppedWhenArrowsDoNotScrollOrders) {
    g_pref_A[kPrefArrowKeysScroll] = 0;
    g_lastpaymenttype = 1; // cash: no capture
    platform::test_inject_key(kLeftArrowKeyCode, platform::kLeftArrowChar);
    EXPECT_EQ(current_event().kind, platform::kNullEvent);
    EXPECT_EQ(g_creditcard_scanned, 0);
}

TEST_F(Routing, SpecialKeyUsesACompleteSwipe) {
    // The flag alone stands for a whole swipe; no track is typed. Return then queues 225 and takes
    // down the payment request instead of acting as Return.
    g_valid_creditcard_scanned = 1;
    platform::test_inject_key(platform::kReturnKeyCode, platform::kReturnChar);
    EXPECT_EQ(current_event().kind, platform::kNullEvent);
    EXPECT_EQ(g_menuNum, 225);
    EXPECT_EQ(g_paymentrequest, 0);
}

TEST_F(Routing, ReturnInThePaymentsTabIsDroppedWithPreference139) {
    g_pref_A[kPrefNoReturnInPayment] = 1;
    gAT = kPaymentsTab;
    platform::test_inject_key(platform::kReturnKeyCode, platform::kReturnChar);
    EXPECT_EQ(current_event().kind, platform::kNullEvent);
    EXPECT_EQ(g_menuNum, 0);
}

TEST_F(Routing, EscapeClosesListWindowsOnTheNextPass) {
    platform::close_window(1);
    ASSERT_EQ(platform::create_window(21, platform::WindowKind::Document,
                                      platform::make_rect(50, 50, 300, 400), "Items"),
              0);
    platform::select_window(kItemListWindow);
    g_windowtoclose = 0;
    platform::test_inject_key(platform::kEscapeKeyCode, platform::kEscapeChar);
    EXPECT_EQ(current_event().kind, platform::kNullEvent);
    // The key only notes the window's number. No loop pass runs here, so the test closes the
    // window itself and clears the note.
    EXPECT_EQ(g_windowtoclose, 21);
    g_windowtoclose = 0;
    platform::close_window(21);
}

TEST_F(Routing, EscapeByItsKeyCodeDropsTheLastCellInTheRecordWindows) {
    g_lastcell = 42;
    platform::test_inject_key(platform::kEscapeKeyCode, platform::kEscapeChar);
    EXPECT_EQ(current_event().kind, platform::kNullEvent);
    EXPECT_EQ(current_event().key_code, platform::kEscapeKeyCode); // mapped from Qt's Escape
    EXPECT_EQ(g_lastcell, 0);
}

TEST_F(Routing, NothingIsRoutedWhileTheProgramIsInactive) {
    g_program_active = 0;
    g_pref_A[kPrefCardProcessorKind] = 2;
    // Reader, tab and order status would all allow a swipe, so g_program_active alone holds it
    // back. The character is not consumed.
    EXPECT_FALSE(type('%'));
    EXPECT_EQ(g_creditcard_scanned, 0);
}

// --- mouse -------------------------------------------------------------------------------------

TEST_F(Routing, ControlClickAndSecondaryClickOpenTheContextMenu) {
    platform::test_inject_click(1, 100, 100, 1, false, platform::kControlModifier);
    EXPECT_EQ(g_last_mouse_route, MouseRoute::ContextMenu);
    // The sign tells whether Control was held and the size is the click count: -1 here, 1 for the
    // secondary click below, -2 for a Control double click.
    EXPECT_EQ(g_mouseclick, -1);
    EXPECT_EQ(gX, 100);
    EXPECT_EQ(gY, 100);

    platform::test_inject_click(1, 120, 80, 1, true);
    EXPECT_EQ(g_last_mouse_route, MouseRoute::ContextMenu);
    EXPECT_EQ(g_mouseclick, 1);
    EXPECT_EQ(gX, 120);
}

TEST_F(Routing, ControlDoubleClickIsAnOrdinaryClick) {
    platform::test_inject_click(1, 100, 100, 2, false, platform::kControlModifier);
    EXPECT_EQ(g_mouseclick, -2);
    EXPECT_EQ(g_last_mouse_route, MouseRoute::RecordWindow);
}

TEST_F(Routing, PlainClickGoesToTheSellingWindowHandler) {
    platform::test_inject_click(1, 10, 10);
    EXPECT_EQ(g_last_mouse_route, MouseRoute::RecordWindow);
    gLM = 1; // in layout mode the click goes to hit testing
    // The click is delivered whole before the handler looks at the button: a drag it starts
    // reads the button up at once.
    platform::test_script_pointer({{1, 10, 10, false}});
    platform::test_inject_click(1, 10, 10);
    EXPECT_EQ(g_last_mouse_route, MouseRoute::HitTest);
}

TEST_F(Routing, ContextClickWithAControlWindowUpIsOrdinary) {
    g_controlwindow = 1;
    platform::test_inject_click(1, 10, 10, 1, true);
    EXPECT_EQ(g_last_mouse_route, MouseRoute::RecordWindow);
    g_controlwindow = 0;
}

TEST_F(Routing, ReleasedDoubleClickSkipsTheRecordWindowHandler) {
    platform::RawEvent& e = current_event();
    // The event record is filled by hand and doMouse() called directly, so the button is already
    // up when the click is handled. The double click then goes to hit testing.
    e = {};
    e.kind = platform::kMouseDownEvent;
    e.click = 2; // a double click already released when handled
    e.window = 1;
    doMouse();
    EXPECT_EQ(g_last_mouse_route, MouseRoute::HitTest);
}

// The routines reached, for the tests that follow a key to its handler.
std::vector<std::pair<std::string, int>> g_reached;
// The observer is a plain function pointer and can carry no state, so the calls go to a list at
// namespace scope.
void note(const char* routine, int argument) {
    g_reached.emplace_back(routine, argument);
}
// Looks for the exact pair anywhere in the list, whatever the order or number of calls, so the
// list has to be cleared before the step under test.
bool was_reached(const std::string& routine, int argument) {
    for (const auto& r : g_reached)
        if (r.first == routine && r.second == argument) return true;
    return false;
}

TEST_F(Routing, TabAndTypedKeysOfTheAddToOrderWindowReachItsKeyHandler) {
    ASSERT_EQ(platform::create_window(kAddToOrderWindow, platform::WindowKind::Document,
                                      platform::make_rect(80, 80, 400, 500), "Add to Order"),
              0);
    platform::select_window(kAddToOrderWindow);
    g_reached.clear();
    // The observer stays in place until it is replaced. From here to its removal there are only
    // EXPECT checks, which do not leave the test early.
    set_route_observer(&note);
    g_trans_type_edit = 0;
    platform::test_inject_key(platform::kTabKeyCode, platform::kTabChar);
    EXPECT_TRUE(was_reached("keypress_add_item", 9)) << "Tab looks the typed id up";
    platform::test_type_text("A");
    EXPECT_TRUE(was_reached("keypress_add_item", 'A'));
    EXPECT_NE(current_event().kind, platform::kNullEvent) << "the letter still reaches the field";
    set_route_observer(nullptr);
    platform::close_window(kAddToOrderWindow);
    platform::select_window(kSellingWindow);
}

TEST_F(Routing, DigitsTypedIntoThePaymentAmountFollowTheChange) {
    ASSERT_EQ(platform::create_window(kPaymentsWindow, platform::WindowKind::Document,
                                      platform::make_rect(80, 80, 400, 500), "Payments"),
              0);
    // The program keeps its own table of open windows, which create_window does not fill in, so
    // the test marks the window open itself.
    g_windowopen_A[kPaymentsWindow] = 1;
    platform::select_window(kPaymentsWindow);
    install_dialog_event_sources();
    g_total_order = 20.00;
    set_payment(20, "");
    g_reached.clear();
    set_route_observer(&note);
    platform::test_type_text(kPaymentsWindow, "50");
    // No main loop runs in the test, so the dialog pass that picks up the typed digits is called
    // by hand. A payment of 50 against an order of 20.00 gives 30.00 change.
    handle_dialog();
    EXPECT_TRUE(was_reached("calculate_change", 99));
    EXPECT_DOUBLE_EQ(g_change_amount, 30.00);
    set_route_observer(nullptr);
    // reset() does not touch these amounts or g_editfield, so they are put back here for the tests
    // that follow.
    g_total_order = 0;
    g_change_amount = 0;
    g_editfield = 0;
    platform::close_window(kPaymentsWindow);
    g_windowopen_A[kPaymentsWindow] = 0;
    platform::select_window(kSellingWindow);
}

} // namespace
