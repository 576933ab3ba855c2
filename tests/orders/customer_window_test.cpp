// The customer-facing order window (42): its layout read from "DB Layout2", the picture
// controls' names, the fields it hides or blanks, the picture between sales, and its place on a
// second screen.
#include "common/open_order.h"
#include "orders/order_window_fixture.h"

#include "common/front_window.h"
#include "common/toolbar_state.h"
#include "layout/window_placement.h"
#include "orders/customer_window.h"
#include "orders/order_lines_area.h"
#include "orders/order_window_redraw.h"
#include "orders/selling_window.h"
#include "platform/screens.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"

using namespace order_window_test;
using platform::make_rect;
using platform::Rect;

namespace {

class CustomerWindow : public OrderWindowTest {
protected:
    void SetUp() override {
        OrderWindowTest::SetUp();
        // A fixed main screen makes the placement tests independent of the machine; the extra
        // screens they add begin at left 1440, directly beside it.
        platform::test_set_screen_size(1440, 900);
        g_toolbar_top = 0;
        gAT = kSalesOrderTab;
        opened.push_back(42);
    }
    void TearDown() override {
        platform::test_set_extra_screens({});
        platform::test_set_screen_size(0, 0);
        OrderWindowTest::TearDown();
    }
    // The customer layout, written as records 3 and 13 of "DB Layout2" and cleared from memory,
    // so that opening the window reads it.
    void customer_layout(const std::vector<int>& fields) {
        lines_layout(7, 200, 420, 780);
        place(75, 7, make_rect(0, 0, 0, 0), Look{kWhite, kBlack}); // the window's background
        Look picture;
        picture.format = 2;
        // Three pictures, 50 wide and 40 high. Their centres lie at 45, 165 and 345 across and 40
        // down, the points where the tests look for colour.
        for (auto [c, left] : {std::pair{5, 20}, std::pair{12, 140}, std::pair{75, 320}})
            place(c, 17, make_rect(20, left, 60, left + 50), picture);
        set_field_label(75, 17, "shop-sign.png");
        int top = 440;
        for (int c : fields) {
            place(c, 7, make_rect(top, 20, top + 24, 300), Look{kWhite, kBlack});
            top += 26;
        }
        // A failed assertion leaves only this helper, not the test that called it, so the test
        // would go on with the layout still in memory.
        ASSERT_EQ(put_layout_record(7, 3, "DB Layout2"), 0);
        ASSERT_EQ(put_layout_record(17, 13, "DB Layout2"), 0);
        for (int layer : {7, 17})
            for (int c = 0; c < kLayoutCells; ++c)
                for (int row = 0; row < kCellRows; ++row)
                    cell_at(c, row, layer) = 0;
    }
    // The inside of a field, 2 pixels in from each edge so that drawing on the edge is not counted
    // as ink: 440, 20, 464, 300 becomes 442, 22, 462, 298. Call it after the window is open,
    // because customer_layout leaves these cells at zero.
    Rect field_rect(int c) {
        return make_rect(cell_at(c, 0, 7) + 2, cell_at(c, 1, 7) + 2, cell_at(c, 2, 7) - 2,
                         cell_at(c, 3, 7) - 2);
    }
};

TEST_F(CustomerWindow, ReadsItsLayoutAndShowsThePictureControlsByName) {
    customer_layout({});
    picture_file(6, "icon5-1.pdf", kRed);
    picture_file(6, "icon12-1.pdf", kGreen);
    picture_file(6, "shop-sign.png", kBlue);
    ghost_window(7);
    ASSERT_TRUE(platform::window_exists(42));
    EXPECT_EQ(platform::window_title(42), "Order");
    // The cell was zeroed in memory, so 780, the last value given to lines_layout, shows that the
    // stored records were read back.
    EXPECT_EQ(cell_at(79, 3, 17), 780) << "the layout came from DB Layout2";
    EXPECT_TRUE(looks(42, 45, 40, kRed)) << "cell 5 shows icon5-1.pdf";
    EXPECT_TRUE(looks(42, 165, 40, kGreen)) << "cell 12 shows icon12-1.pdf";
    EXPECT_TRUE(looks(42, 345, 40, kBlue)) << "cell 75 shows the file its label names";
}

TEST_F(CustomerWindow, FieldsItHidesOrBlanks) {
    customer_layout({71, 82, 83, 87});
    order_lines(2);
    g_orderstatus = 1;
    set_field_cell(1, 3, "_sales");
    set_field_cell(71, 3, "12.00");
    set_field_cell(82, 3, " 0");
    set_field_cell(83, 3, "");
    // The order does hold 150 points; for the walk-in customer _sales the window's own cell, in
    // layer 7, still ends empty.
    set_field_cell(87, 3, " 150");
    ghost_window(7);
    EXPECT_GT(ink(field_rect(71), 42), 0) << "the total";
    EXPECT_EQ(ink(field_rect(82), 42), 0) << "no change before a payment";
    EXPECT_EQ(ink(field_rect(83), 42), 0) << "nothing tendered before a payment";
    EXPECT_EQ(ink(field_rect(87), 42), 0) << "the walk-in customer has no points";
    EXPECT_EQ(field_cell(87, 7), "");
    EXPECT_GT(ink(make_rect(221, 60, 239, 520), 42), 0) << "the first order line";

    set_field_cell(1, 3, "C-LEVEL3");
    set_field_cell(82, 3, " 2.00");
    set_field_cell(83, 3, " 14.00");
    CFIndexSet(g_invoice_array, 363, "AUTH");
    // Without the wipe, the total drawn in the first half would still be on the window and count
    // as ink.
    wipe(42);
    print_ghost_window(7);
    EXPECT_EQ(ink(field_rect(71), 42), 0) << "a pre-authorised order shows no total";
    EXPECT_EQ(field_cell(71, 7), "");
    EXPECT_GT(ink(field_rect(82), 42), 0);
    EXPECT_GT(ink(field_rect(83), 42), 0);
    EXPECT_GT(ink(field_rect(87), 42), 0) << "a customer's points show";
}

TEST_F(CustomerWindow, ThePictureBetweenSalesAndTheOrderDuringOne) {
    customer_layout({});
    picture_file(6, "DisplayFile.jpg", kGreen);
    open_window(1, 800, 600);
    platform::select_window(1);
    ghost_window(7);
    order_lines(2);
    // The order already has two lines, so it is the status that chooses the picture here, not an
    // empty order.
    set_field_cell(29, 3, "Void");
    print_window(1);
    EXPECT_TRUE(looks(42, 400, 300, kGreen)) << "no sale: the display picture";

    set_field_cell(29, 3, "Active");
    // Window 1 is given a scroll position of its own; the customer window still draws from the
    // first line and leaves this value as it was.
    g_start_line = 1;
    print_window(1);
    EXPECT_FALSE(looks(42, 400, 300, kGreen));
    EXPECT_GT(ink(make_rect(221, 60, 239, 520), 42), 0) << "the order from its first line";
    EXPECT_EQ(g_start_line, 1) << "window 1 keeps its own scroll position";
}

TEST_F(CustomerWindow, PlacedOnASecondScreen) {
    open_window(1, 800, 600);
    platform::set_window_bounds(1, make_rect(40, 40, 640, 840));
    // The second screen is 1024 by 768. Window 42 goes there but has window 1's size: 840 - 40 =
    // 800 wide and 640 - 40 = 600 high.
    platform::test_set_extra_screens(
        {{make_rect(0, 1440, 768, 2464), make_rect(0, 1440, 768, 2464)}});
    ghost_window(7);
    Rect b = platform::window_bounds(42);
    EXPECT_EQ(platform::screen_of_rect(b), 1) << b.left << "," << b.top;
    EXPECT_EQ(b.width(), 800);
    EXPECT_EQ(b.height(), 600);
}

TEST_F(CustomerWindow, WithOneScreenTheWindowSizeRulePlacesIt) {
    // Left 3000 lies beyond the only screen, which ends at 1440, so the stored place is given up.
    g_windowrect_A[42] = {100, 3000, 700, 3800}; // a screen that is gone
    ghost_window(7);
    Rect b = platform::window_bounds(42);
    EXPECT_EQ(platform::screen_of_rect(b), 0);
}

TEST_F(CustomerWindow, AStoredPlaceOnAScreenStillThereIsKept) {
    platform::test_set_extra_screens(
        {{make_rect(0, 1440, 768, 2464), make_rect(0, 1440, 768, 2464)}});
    // Left 1500 to 2300 and top 50 to 650 fit within the second screen, so the place is used
    // unchanged.
    g_windowrect_A[42] = {50, 1500, 650, 2300};
    ghost_window(7);
    Rect b = platform::window_bounds(42);
    EXPECT_EQ(b.left, 1500);
    EXPECT_EQ(b.top, 50);
}

} // namespace
