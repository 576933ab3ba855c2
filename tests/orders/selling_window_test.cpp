// The main selling window: made once from the order layout in the full-screen or the document
// form, its minimum and fixed sizes, the customer window on a second screen, anchored cells
// following the window's width, and negative tab orders cleared.
#include "common/preference_numbers.h"
#include "orders/order_window_fixture.h"

#include "common/front_window.h"
#include "orders/selling_window.h"
#include "platform/screens.h"
#include "platform/testing_gui.h"
#include "platform/window_limits.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"

using namespace order_window_test;
using platform::make_rect;
using platform::Rect;

namespace {

// Makes the selling window under different screens and preferences and reads back its form, size
// limits and layout cells. Each test sets its screen and preferences before MakeOrderWindow, which
// uses them while making the window. For the layout, order_layout files layers 3 and 13 as records
// and blanks them in memory, MakeOrderWindow reads them back, and ResizeLayout moves the anchored
// cells when the width changes. Rectangles run top, left, bottom, right.
class SellingWindow : public OrderWindowTest {
protected:
    void SetUp() override {
        OrderWindowTest::SetUp();
        platform::test_set_screen_size(1440, 900);
        gAT = kSalesOrderTab;
        g_prefstring_A[kPrefCompanyName] = "Corner Shop";
        opened.push_back(1);
        opened.push_back(42);
    }
    void TearDown() override {
        // The second screen and the screen size are undone here so that a later test does not
        // start with them.
        platform::test_set_extra_screens({});
        platform::test_set_screen_size(0, 0);
        OrderWindowTest::TearDown();
    }
    // The order layout with anchored cells, written as records 3 and 13 of "DB Layout" and
    // cleared from memory, so that making the window reads it.
    void order_layout() {
        place(10, 3, make_rect(20, 1000, 40, 1100)); // anchored 300 from the right edge
        // Row 5 of the cell table marks a cell as anchored, and row 5 of the font table gives the
        // distance from the window's right edge to the cell's left edge.
        cell_at(10, 5, 3) = 1;
        font_at(10, 5, 3) = 300;
        place(11, 3, make_rect(20, 700, 40, 800)); // anchored, distance 1: stays
        cell_at(11, 5, 3) = 1;
        font_at(11, 5, 3) = 1;
        place(12, 3, make_rect(20, 500, 40, 600)); // anchored, distance 0: stays
        cell_at(12, 5, 3) = 1;
        place(13, 3, make_rect(50, 100, 70, 200)); // a tab order left negative
        // For a cell that is not anchored, the same row of the font table holds its tab order.
        font_at(13, 5, 3) = -4;
        place(20, 13, make_rect(0, 1200, 0, 1300)); // an anchored control, moved whatever its top
        cell_at(20, 5, 13) = 1;
        font_at(20, 5, 13) = 240;
        ASSERT_EQ(put_layout_record(3, 3, "DB Layout"), 0);
        ASSERT_EQ(put_layout_record(13, 13, "DB Layout"), 0);
        for (int layer : {3, 13})
            for (int c = 0; c < kLayoutCells; ++c)
                for (int row = 0; row < kCellRows; ++row) {
                    cell_at(c, row, layer) = 0;
                    font_at(c, row, layer) = 0;
                }
    }
};

TEST_F(SellingWindow, DocumentFormWithItsMinimumSize) {
    MakeOrderWindow();
    ASSERT_TRUE(platform::window_exists(1));
    EXPECT_EQ(platform::window_kind(1), platform::WindowKind::Document);
    EXPECT_EQ(platform::window_title(1), "Corner Shop");
    EXPECT_EQ(platform::front_window(), 1);
    EXPECT_EQ(g_windowopen_A[1], 1);
    EXPECT_EQ(gactiveWnd, 1);
    int w = 0, h = 0;
    ASSERT_TRUE(platform::window_min_size(1, w, h));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_TRUE(platform::window_resizable(1));
    EXPECT_FALSE(platform::window_exists(42)) << "one screen: no customer window";
}

TEST_F(SellingWindow, FullScreenFormCoversTheAvailableArea) {
    g_pref_A[kPrefFullScreenOrder] = 1;
    MakeOrderWindow();
    EXPECT_EQ(platform::window_kind(1), platform::WindowKind::Frameless);
    // On the 1440 by 900 screen this leaves 22 pixels free at the top and one at each other edge.
    EXPECT_EQ(platform::window_bounds(1), make_rect(22, 1, 899, 1439));
    EXPECT_EQ(platform::front_window(), 1) << "it takes the keys";
}

TEST_F(SellingWindow, FixedSizeWithPreference195) {
    g_pref_A[kPrefNoWindowResizing] = 1;
    MakeOrderWindow();
    const Rect before = platform::window_bounds(1);
    EXPECT_FALSE(platform::window_resizable(1));
    // Dragging and zooming are both tried, since either could change the size; the window must
    // come out of them as it was made.
    platform::test_resize_window(1, before.width() + 100, before.height() + 50);
    platform::test_zoom_window(1);
    EXPECT_EQ(platform::window_bounds(1).width(), before.width());
    EXPECT_EQ(platform::window_bounds(1).height(), before.height());
}

TEST_F(SellingWindow, ASmallScreenLowersTheMinimum) {
    // Smaller than the usual minimum of 1024 by 768 both ways, so both figures must come down. The
    // height ends 45 below the screen's 600.
    platform::test_set_screen_size(800, 600);
    MakeOrderWindow();
    int w = 0, h = 0;
    ASSERT_TRUE(platform::window_min_size(1, w, h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 555) << "what the screen holds below the top margin windows keep";
}

TEST_F(SellingWindow, ASecondScreenGetsTheCustomerWindow) {
    // The added screen starts at 1440, where the first one ends, and is 1024 wide and 768 high.
    // Screens count from 0, so the customer window is expected on screen 1.
    platform::test_set_extra_screens(
        {{make_rect(0, 1440, 768, 2464), make_rect(0, 1440, 768, 2464)}});
    MakeOrderWindow();
    ASSERT_TRUE(platform::window_exists(42));
    EXPECT_EQ(platform::screen_of_rect(platform::window_bounds(42)), 1);
    EXPECT_EQ(platform::front_window(), 1) << "the selling window stays in front";
}

TEST_F(SellingWindow, LayoutReadOnceAnchoredCellsFollowTheWidthTabOrdersCleared) {
    order_layout();
    g_pref_A[kPrefAutoAdjustOrderLayout] = 1;
    MakeOrderWindow();
    // Positions are worked out from the width the window really got: at 1200, say, cell 10 would
    // run from 900 to 1000.
    const int W = platform::window_port_rect(1).width();
    EXPECT_EQ(font_at(13, 5, 3), 0) << "a negative tab order is cleared";
    EXPECT_EQ(cell_at(10, 1, 3), W - 300);
    EXPECT_EQ(cell_at(10, 3, 3), W - 300 + 100) << "the width is kept";
    // A distance of 1 or 0 does not move a cell even though it is marked as anchored; 300 and 240
    // do.
    EXPECT_EQ(cell_at(11, 1, 3), 700);
    EXPECT_EQ(cell_at(12, 1, 3), 500);
    EXPECT_EQ(cell_at(20, 1, 13), W - 240);

    // A mark that exists only in memory: reading the record again would replace it.
    cell_at(13, 0, 3) = 77;
    platform::test_resize_window(1, W + 200, 800);
    ResizeLayout();
    // The cell moves 200 to the right, from W - 300 to W - 100, as its distance to the right edge
    // stays the same.
    EXPECT_EQ(cell_at(10, 1, 3), W + 200 - 300) << "moved with the new width";
    MakeOrderWindow();
    EXPECT_EQ(cell_at(13, 0, 3), 77) << "a second call reads no layout";

    g_pref_A[kPrefAutoAdjustOrderLayout] = 0;
    // The window goes back to its first width. A cell that still followed would return to W - 300,
    // so finding it at W - 100 shows that it stayed.
    platform::test_resize_window(1, W, 800);
    ResizeLayout();
    EXPECT_EQ(cell_at(10, 1, 3), W + 200 - 300) << "without preference 158 nothing moves";
}

} // namespace
