// The payment window (5): opened at its default size, drawn only for window 5, cells beyond its
// edges left out, and its payment rows.
#include "common/open_order.h"
#include "common/toolbar_state.h"
#include "orders/order_window_fixture.h"

#include "common/front_window.h"
#include "layout/layout_state.h"
#include "orders/order_lines_area.h"
#include "orders/payment_window.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"

using namespace order_window_test;
using platform::make_rect;

namespace {

// Puts cells on layer 4, makes or prints the payment window, and then reads the drawn ink, the
// window's state and the globals it leaves behind. The fixture supplies a 1440 by 900 screen and
// an order of status 1. Rectangles run top, left, bottom, right throughout.
class PaymentWindow : public OrderWindowTest {
protected:
    void SetUp() override {
        OrderWindowTest::SetUp();
        platform::test_set_screen_size(1440, 900);
        opened.push_back(5);
        g_orderstatus = 1;
        place(75, 4, make_rect(0, 0, 0, 0), Look{kWhite, kBlack}); // the window's background
    }
    void TearDown() override {
        platform::test_set_screen_size(0, 0);
        OrderWindowTest::TearDown();
    }
};

TEST_F(PaymentWindow, OpensAtItsDefaultSizeAndDraws) {
    place(19, 4, make_rect(40, 40, 70, 300), Look{kWhite, kBlack});
    // The right edge at 790 still lies inside the 800 wide window, so it is the margin that leaves
    // this cell out, not the window's edge.
    place(20, 4, make_rect(80, 760, 110, 790), Look{kWhite, kBlack}); // beyond the right margin
    place(21, 4, make_rect(580, 40, 598, 300), Look{kWhite, kBlack}); // beyond the bottom margin
    for (int c : {19, 20, 21})
        set_field_cell(c, 4, "12.50");
    // Seeded with 7 so that a change made while the payment rows are built would show at the end.
    g_next_item_to_add = 7;
    MakePaymentWindow();
    ASSERT_TRUE(platform::window_exists(5));
    EXPECT_EQ(platform::window_title(5), "Payments");
    EXPECT_EQ(platform::window_bounds(5).width(), 800);
    EXPECT_EQ(platform::window_bounds(5).height(), 600);
    EXPECT_EQ(gAT, kPaymentsTab);
    EXPECT_EQ(gactiveWnd, 5);
    EXPECT_EQ(platform::front_window(), 5);
    // The measured area is 2 pixels inside the cell on each side, so it is the inside that must
    // carry ink.
    EXPECT_GT(ink(make_rect(42, 42, 68, 298), 5), 0);
    EXPECT_EQ(ink(make_rect(82, 762, 108, 788), 5), 0) << "a cell past the right margin";
    EXPECT_EQ(ink(make_rect(582, 42, 596, 298), 5), 0) << "a cell past the bottom margin";
    EXPECT_EQ(g_next_item_to_add, 7) << "the order's next line is not the payments'";
}

TEST_F(PaymentWindow, AnotherWindowOnlyResetsTheDrawingState) {
    open_window(1, 400, 300);
    place(19, 4, make_rect(40, 40, 70, 300), Look{kRed, kBlack});
    set_field_cell(19, 4, "12.50");
    // These globals start at the opposite of what is expected below; a call that returned early
    // without resetting them would fail.
    g_toolbar_top = 0;
    g_itemjustadded = g_suppresslist = g_showtouchpadonly = 1;
    gAT = kSalesOrderTab;
    print_payment_window(1);
    EXPECT_EQ(ink(make_rect(0, 0, 300, 400)), 0);
    EXPECT_EQ(gAT, kPaymentsTab);
    EXPECT_EQ(g_toolbar_top, 1);
    EXPECT_EQ(g_itemjustadded + g_suppresslist + g_showtouchpadonly, 0);
}

TEST_F(PaymentWindow, PaymentRowsTotalAndMarkPreAuthorisations) {
    lines_layout(4, 100, 300, 700);
    Look grid;
    grid.grid = true;
    place(49, 4, make_rect(0, 560, 20, 600), grid, "Mode");
    // Fields are separated by tabs, with the amount second: 5.00 + 7.25 gives the total of 12.25.
    // The 4 in the tenth field of the second row goes with the mark expected in
    // payment_record_A[2].
    CFIndexSet(g_invoice_array, 311, "Cash\t 5.00\t\t 3786543210\r");
    CFIndexSet(g_invoice_array, 312, "Visa\t 7.25\t\t\t\t\t\t\t\t 4\r");
    MakePaymentWindow();
    EXPECT_DOUBLE_EQ(g_payment_total, 12.25);
    EXPECT_EQ(g_list_data_A[2][40], "Visa") << "the row table itself keeps its text";
    EXPECT_EQ(payment_record_A[2], 1);
}

} // namespace
