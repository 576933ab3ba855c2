// Keyboard routing: keys of the record windows by tab (record stepping, field entry, card and
// clerk-card swipes), the list window's keys and the order list's Return.
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "route_recorder.h"
#include "shell/event_routing.h"
#include "shell/key_routing.h"
#include "storage/dynamic_arrays.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "tender/card_processing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixture for the key tests: each starts on the order tab with an open order and an empty swipe
// capture, and RouteTest records the handlers that the keys reach. This SetUp leaves gStack_A and
// g_lastpaymenttype alone, so the tests that change those put them back.
class KeyRouting : public RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        gLM = 0;
        gEM = 0;
        gAT = kSalesOrderTab;
        g_orderstatus = 1;
        gDateControl = 0;
        g_browser_selected = 0;
        g_valid_creditcard_scanned = 0;
        gEFS_A.fill(0);
        clear_swipe_capture();
    }
    void TearDown() override {
        clear_swipe_capture();
        g_valid_creditcard_scanned = 0;
        RouteTest::TearDown();
    }
    void type(const std::string& keys) {
        for (unsigned char c : keys)
            keypress(c);
    }
    // An item table of `rows` records with keys "I1", "I2", ...
    static void make_items(int rows) {
        init_dynamic_arrays();
        for (int r = 1; r <= rows; ++r) {
            gStringList_A[1] = {"", "I" + std::to_string(r)};
            add_record_row(1, "I" + std::to_string(r));
        }
    }
    // Counts the open_list routes since the last clear, which tells a record read from a step that
    // only changes the row number.
    static int reads() {
        int n = 0;
        for (const auto& r : routes())
            if (r.first == "open_list") ++n;
        return n;
    }
};

TEST_F(KeyRouting, RightArrowOnTheLastItemWrapsWithoutReading) {
    make_items(3);
    ASSERT_EQ(DBCount(1), 3);
    open(2);
    gAT = kItemsTab;
    g_last_record_A[1] = 3;
    // From row 3 of 3 the row number goes straight to 1 without an open_list; the next press, 1 to
    // 2, reads as usual.
    keypress(29);
    EXPECT_EQ(g_last_record_A[1], 1);
    EXPECT_EQ(reads(), 0) << "row 1 is not read on the wrap";
    routes().clear();
    keypress(29);
    EXPECT_EQ(g_last_record_A[1], 2);
    EXPECT_EQ(reads(), 1);
    EXPECT_TRUE(reached("print_item_window"));

    routes().clear();
    // From row 2 the first press goes to 1 and the second stays there, with no wrap to 3. Both
    // presses read, so the count is 2 though the row changed once.
    keypress(28);
    keypress(28);
    EXPECT_EQ(g_last_record_A[1], 1) << "the left arrow stops at row 1";
    EXPECT_EQ(reads(), 2);
}

TEST_F(KeyRouting, ArrowsFollowTheFoundList) {
    make_items(5);
    open(2);
    gAT = kItemsTab;
    // Entries 1001 and 1002 are positions 1 and 2 of the found list. From position 1, on record 4,
    // the right arrow goes to position 2 and so to record 2, not to record 5.
    gStack_A[1001] = 4;
    gStack_A[1002] = 2;
    g_browser_selected = 1;
    g_last_record_A[1] = 4;
    keypress(29);
    EXPECT_EQ(g_browser_selected, 2);
    EXPECT_EQ(g_last_record_A[1], 2);
    keypress(28);
    EXPECT_EQ(g_browser_selected, 1);
    EXPECT_EQ(g_last_record_A[1], 4);
    gStack_A.fill(0);
}

TEST_F(KeyRouting, FirstAndLastRecordCodes) {
    make_items(4);
    open(2);
    gAT = kItemsTab;
    g_last_record_A[1] = 2;
    keypress(229);
    EXPECT_EQ(g_last_record_A[1], 4);
    keypress(228);
    EXPECT_EQ(g_last_record_A[1], 1);
}

TEST_F(KeyRouting, OrderTabArrowsAndCodesStepOrders) {
    open(1);
    gAT = kSalesOrderTab;
    // The argument of KeyNextOrder is the direction: 0 back, 1 forward.
    keypress(28);
    EXPECT_EQ(argument_of("KeyNextOrder"), 0);
    routes().clear();
    keypress(29);
    EXPECT_EQ(argument_of("KeyNextOrder"), 1);

    // The first order of the index is the number at the end of its field 10.
    g_windowopen_A[kSellingWindow] = 1;
    // The letters a to i fill fields 1 to 9, so Sale-00042 is field 10 and its digits give order
    // 42.
    gStringList_A[3] = {"", "a\tb\tc\td\te\tf\tg\th\ti\tSale-00042\t"};
    routes().clear();
    keypress(228);
    EXPECT_EQ(argument_of("open_order"), 42);
    EXPECT_EQ(first_route(), "save_order") << "the open order is saved first";
    gStringList_A[3].clear();
}

TEST_F(KeyRouting, EscapeOnThePaymentTabNeitherCompletesNorRecalculates) {
    open(5);
    gAT = kPaymentsTab;
    // Field 20 of window 5 is the amount tendered. The later '5' shows that this setup does reach
    // calculate_change, so its absence after Escape comes from the key.
    gEFS_A[5] = 20;
    keypress(27);
    EXPECT_FALSE(reached("calculate_change"));
    EXPECT_FALSE(reached("post_to_complete"));
    keypress('5');
    EXPECT_TRUE(reached("calculate_change")) << "typing into the amount updates the change";
}

TEST_F(KeyRouting, ReturnOnTheAmountTenderedPostsCash) {
    open(5);
    gAT = kPaymentsTab;
    gEFS_A[5] = 20;
    g_lastpaymenttype = 3;
    g_editfieldstring = " 20.00";
    keypress(13);
    EXPECT_EQ(g_lastpaymenttype, 1);
    EXPECT_TRUE(reached("post_to_complete"));
    routes().clear();
    g_editfieldstring = " 0";
    keypress(13);
    EXPECT_FALSE(reached("post_to_complete")) << "nothing typed, nothing posted";
    gEFS_A[5] = 18;
    keypress(3);
    EXPECT_TRUE(reached("update_tips"));
    g_lastpaymenttype = 0;
}

TEST_F(KeyRouting, ReturnWithTheDatePickerOpenOnlyClosesIt) {
    open(1);
    gAT = kSalesOrderTab;
    gDateControl = 25;
    keypress(13);
    EXPECT_EQ(gDateControl, 0);
    EXPECT_TRUE(routes().empty()) << "no edit completed, no other action";
}

TEST_F(KeyRouting, AShortSwipeOnTheOrderTabIsAClerkCard) {
    open(1);
    gAT = kSalesOrderTab;
    // The '?' ends the capture and is not stored. With 8 characters held, the swipe goes to
    // scan_clerk; the 22 characters of the next test make a payment card.
    type(";1234567?");
    EXPECT_EQ(g_creditcard_scanned, 0);
    EXPECT_EQ(g_valid_creditcard_scanned, 0) << "not taken as a payment card";
    EXPECT_TRUE(reached("scan_clerk"));
    EXPECT_EQ(g_cctrackdata, ";1234567");
    EXPECT_EQ(g_cctrackdata2, ";1");
}

TEST_F(KeyRouting, ALongSwipeOnTheOrderTabIsAPaymentCard) {
    open(1);
    gAT = kSalesOrderTab;
    type(";4111111111111111=2912?");
    EXPECT_EQ(g_valid_creditcard_scanned, 1);
    EXPECT_FALSE(reached("scan_clerk"));
}

TEST_F(KeyRouting, TrackTwoOnTheContactsTabCompletesAtItsSentinel) {
    open(3);
    gAT = kContactsTab;
    // Here 8 characters before the '?' are enough for a valid card, though a capture of that
    // length goes to the clerk path on the order tab.
    type(";6011=25?");
    EXPECT_EQ(g_valid_creditcard_scanned, 1);
    EXPECT_EQ(g_cctrackdata, ";6011=25");
}

TEST_F(KeyRouting, CaptureStopsAtTwoHundredAndFiftyAndNeverTakesPercent) {
    open(1);
    gAT = kSalesOrderTab;
    type(";");
    // The ';' and 300 digits make 301 characters; the capture keeps the ';' and the first 249
    // digits.
    type(std::string(300, '7'));
    EXPECT_EQ(g_cctrackdata.size(), 250u);
    type("%%"); // a track-1 sentinel starts a new capture
    EXPECT_EQ(g_cctrackdata.find('%'), std::string::npos);
    EXPECT_EQ(g_creditcard_scanned, 1);
}

TEST_F(KeyRouting, NoCaptureStartsOnAClosedOrder) {
    open(1);
    gAT = kSalesOrderTab;
    g_orderstatus = 0;
    type(";1234?");
    EXPECT_EQ(g_creditcard_scanned, 0);
    EXPECT_TRUE(g_cctrackdata.empty());
}

TEST_F(KeyRouting, LayoutModeReturnMovesToTheNextField) {
    open(1);
    gLM = 1;
    keypress(13);
    keypress(29);
    EXPECT_TRUE(routes().empty());
    gLM = 0;
}

// Fixture with 50 items and 10 lines showing, the two numbers behind the expected scroll
// positions. The base SetUp runs first because it selects the order tab, which the items tab then
// replaces.
class ListKeys : public KeyRouting {
protected:
    void SetUp() override {
        KeyRouting::SetUp();
        make_items(50);
        gAT = kItemsTab;
        g_activelistwindow = 20;
        open(20);
        g_linesinscroll = 10;
        g_total_showing = 10;
    }
};

TEST_F(ListKeys, PageUpOnTheFirstPageKeepsRowOne) {
    g_startat_in_list = 1;
    keypresslist(11);
    EXPECT_EQ(g_startat_in_list, 1);
    EXPECT_EQ(g_lastselected_index, 1);
    EXPECT_EQ(g_keyscroll, 3);
}

TEST_F(ListKeys, HomeEndAndPages) {
    // End (4) starts the list at 50 - 10 = 40. Page up (11) moves back 9 rows to 31, which keeps
    // one row of the old page in view, and page down (12) returns to 40.
    keypresslist(4);
    EXPECT_EQ(g_startat_in_list, 40);
    keypresslist(11);
    EXPECT_EQ(g_startat_in_list, 31);
    keypresslist(12);
    EXPECT_EQ(g_startat_in_list, 40);
    keypresslist(1);
    EXPECT_EQ(g_startat_in_list, 1);
    EXPECT_EQ(g_lastselected_index, 1);
    keypresslist(30);
    EXPECT_EQ(g_keyscroll, 2);
    keypresslist(31);
    EXPECT_EQ(g_keyscroll, 1);
}

TEST_F(ListKeys, ArrowsMoveTheSelectionAndScrollAtTheEdges) {
    g_startat_in_list = 1;
    // Rows 1 to 10 show and the last of them is selected. The step to 11 moves the start to 2, so
    // rows 2 to 11 show; row 10 is still inside that range for the step back.
    g_lastselected_index = 10;
    keypresslist(29);
    EXPECT_EQ(g_lastselected_index, 11);
    EXPECT_EQ(g_startat_in_list, 2) << "the list follows the selection";
    keypresslist(28);
    EXPECT_EQ(g_lastselected_index, 10);
    EXPECT_EQ(g_keyscroll, 5);
    g_lastselected_index = 50;
    keypresslist(29);
    EXPECT_EQ(g_lastselected_index, 50) << "the last row stays selected";
}

TEST_F(KeyRouting, OrderListReturnByItsFunction) {
    open(33);
    ASSERT_EQ(platform::create_control(33, 3300, platform::ControlKind::EditText,
                                       platform::make_rect(0, 0, 20, 200)),
              0);
    // The control text still ends with the typed Return; the stored values come out without it.
    platform::set_control_text(33, 3300, "Table 4\r");
    // Function 5 keeps the text as the order information and queues command 297; function 6 uses
    // it as a search of the order list.
    g_list_function = 5;
    keypress_list(13);
    EXPECT_EQ(g_menuNum, 297);
    EXPECT_EQ(g_orderinformation, "Table 4");
    EXPECT_EQ(g_array_A[603], "Table 4");

    g_list_function = 6;
    keypress_list(3);
    EXPECT_EQ(g_array_A[622], "TABLE 4"); // the order list keeps its search upper-cased
    EXPECT_TRUE(reached("find_OrderList"));

    routes().clear();
    keypress_list('a');
    EXPECT_TRUE(routes().empty()) << "only Return and Enter";
    g_list_function = 0;
    g_orderinformation.clear();
}

} // namespace
