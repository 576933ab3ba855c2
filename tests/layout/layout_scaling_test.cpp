// Scaling a layout from its unscaled copy.
#include "layout_fixture.h"

#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/layout_scaling.h"
#include "platform/geometry.h"
#include "platform/testing_gui.h"

using namespace platform;
using namespace layout_test;

namespace {

class LayoutScaling : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        g_noassign_tlbr = 0;
    }
};

TEST_F(LayoutScaling, ScalesRectanglesAndFontsTruncated) {
    CellLook look;
    look.size = 12;
    place(5, 53, make_rect(100, 1, 141, 31), look);  // source copy in layer 50 + L (L = 3)
    place(6, 53, make_rect(100, 40, 101, 41), look); // 1 pixel wide
    place(7, 53, make_rect(0, 40, 50, 90), look);    // top 0: rectangle kept
    place(8, 63, make_rect(-30, 40, -10, 90), look); // a hidden button
    place(9, 63, make_rect(0, 40, 20, 90), look);    // a button with top 0
    place(7, 3, make_rect(0, 40, 50, 90), look);
    place(9, 13, make_rect(0, 40, 20, 90), look);
    g_checkfields_A[3] = 1;
    gWR = 0;
    adjust_size(53, 3, 50.0);
    EXPECT_EQ(cell_at(5, 0, 3), 50);
    EXPECT_EQ(cell_at(5, 1, 3), 1);  // 0.5 truncated to 0, raised to 1
    EXPECT_EQ(cell_at(5, 1, 53), 1); // and in the source
    EXPECT_EQ(cell_at(5, 3, 3), 15);
    EXPECT_EQ(cell_at(6, 1, 3), 20);
    EXPECT_EQ(cell_at(6, 3, 3), 70);   // not beyond the left: left + 50
    EXPECT_EQ(cell_at(7, 2, 3), 50);   // kept
    EXPECT_EQ(font_at(7, 1, 3), 9);    // 6 raised to 9
    EXPECT_EQ(cell_at(8, 0, 13), -15); // hidden buttons scale too
    EXPECT_EQ(cell_at(9, 3, 13), 90);  // a top of 0 does not
    EXPECT_EQ(cell_at(120, 0, 13), 50);
    EXPECT_EQ(g_checkfields_A[3], 0);
    EXPECT_EQ(gWR, 1);
}

TEST_F(LayoutScaling, FontSizes) {
    struct Case {
        int size;
        double percent;
        int scaled;
    };
    for (Case c : {Case{12, 70, 9}, Case{20, 150, 30}, Case{12, 74.9, 9}, Case{0, 100, 12},
                   Case{14, 100, 14}}) {
        SCOPED_TRACE(c.size);
        font_at(5, 1, 53) = int16_t(c.size);
        adjust_size(53, 3, c.percent);
        EXPECT_EQ(font_at(5, 1, 3), c.scaled);
    }
}

TEST_F(LayoutScaling, OnlyFontsWhileRectanglesAreNotAssigned) {
    place(5, 53, make_rect(100, 100, 140, 200));
    place(5, 3, make_rect(100, 100, 140, 200));
    g_noassign_tlbr = 1;
    adjust_size(53, 3, 200.0);
    EXPECT_EQ(cell_at(5, 0, 3), 100);
    EXPECT_EQ(font_at(5, 1, 3), 24);
    g_noassign_tlbr = 0;
}

TEST_F(LayoutScaling, LayerZeroOnlyRecordsTheScale) {
    place(5, 50, make_rect(100, 100, 140, 200));
    adjust_size(50, 0, 80.0);
    EXPECT_EQ(cell_at(120, 0, 0), 80);
    EXPECT_EQ(cell_at(5, 0, 0), 0);
}

TEST_F(LayoutScaling, TheFirstCopyIsKeptTheLatestFollows) {
    place(5, 3, make_rect(100, 100, 140, 200));
    place(5, 13, make_rect(10, 10, 40, 60));
    store_size(50, 3);
    EXPECT_EQ(cell_at(5, 0, 50), 100);
    EXPECT_EQ(cell_at(5, 0, 60), 10);
    EXPECT_EQ(cell_at(5, 0, 53), 100);
    EXPECT_EQ(cell_at(5, 0, 63), 10);
    EXPECT_EQ(cell_at(120, 0, 53), 1);

    adjust_size(53, 3, 150.0);
    EXPECT_EQ(cell_at(5, 0, 3), 150);
    store_size(50, 3);
    EXPECT_EQ(cell_at(5, 0, 50), 150); // the latest copy follows
    EXPECT_EQ(cell_at(5, 0, 53), 100); // the base copy is never overwritten
    // Scaling again from the base does not pile up.
    adjust_size(53, 3, 150.0);
    EXPECT_EQ(cell_at(5, 0, 3), 150);
    // Nothing for a layer below 1.
    cell_at(5, 0, 50) = 7;
    store_size(50, 0);
    EXPECT_EQ(cell_at(5, 0, 50), 7);
}

// The percent a design is shown at fits the usable area in both directions; near the design
// it stays as drawn.
TEST(ScreenLayoutPercent, FitsTheScreenBothWays) {
    struct Case {
        int width, height, percent;
    } cases[] = {
        {1280, 755, 100}, // the design's own screen, a few rows short: as drawn
        {1024, 723, 80},  // narrower: the width decides
        {1366, 723, 95},  // wider but lower: the height decides
        {1920, 1035, 136},
        {640, 250, 50}, // never below half
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitted_layout_percent(c.width, c.height, 1280, 760), c.percent) << c.width;
    EXPECT_EQ(fitted_layout_percent(1024, 723, 0, 760), 100) << "no design size: as drawn";
}

class ScreenScaling : public LayoutScaling {
protected:
    void SetUp() override {
        LayoutScaling::SetUp();
        reset_layout_scaling();
        // The order layout spans 1280 x 750, the payment layout 840 x 550 (margins of 20).
        place(5, kOrderControlsLayer, make_rect(670, 20, 730, 1260));
        place(5, kSalesOrderLayer, make_rect(40, 20, 72, 520));
        place(7, kPaymentsLayer + 10, make_rect(20, 20, 530, 820));
    }
    void TearDown() override {
        reset_layout_scaling();
        platform::test_set_screen_size(0, 0);
        LayoutScaling::TearDown();
    }
};

// The selling window takes what fits its order layout; the payment window the same on a larger
// screen, and on a smaller one only as much less as it must to fit.
TEST_F(ScreenScaling, EachWindowTakesItsPercent) {
    struct Case {
        int width, height, selling, payments;
    } cases[] = {
        {1024, 768, 80, 100}, {1280, 800, 100, 100}, {1920, 1080, 138, 138}, {800, 600, 62, 95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        platform::test_set_screen_size(c.width, c.height);
        measure_screen_layout_percent();
        EXPECT_EQ(window_layout_percent(kSellingWindow), c.selling);
        EXPECT_EQ(window_layout_percent(kPaymentsWindow), c.payments);
        EXPECT_EQ(window_layout_percent(kSessionWindow), 100);
    }
    // The scaled window is the design at that size, below the top margin, centred across.
    platform::test_set_screen_size(1024, 768);
    measure_screen_layout_percent();
    platform::Rect r;
    ASSERT_TRUE(scaled_window_rect(kSellingWindow, r));
    EXPECT_EQ(r, make_rect(45, 0, 645, 1024));
    EXPECT_EQ(window_size_limit(kSellingWindow), r);
    EXPECT_FALSE(scaled_window_rect(kPaymentsWindow, r)) << "the payment window fits as drawn";
    EXPECT_EQ(window_size_limit(kPaymentsWindow), make_rect(45, 0, 768, 1024));
}

// A layout read as stored is scaled from a fresh base, anchored distances too; it goes back to
// exactly what was read for layout mode, and a layout read again is scaled again.
TEST_F(ScreenScaling, ALayoutReadIsScaledAndComesBackExactly) {
    platform::test_set_screen_size(1024, 768);
    measure_screen_layout_percent(); // 80 percent
    unscale_layout(3);               // as read
    place(6, 3, make_rect(100, 200, 150, 400));
    cell_at(6, 5, 3) = 1; // anchored 300 from the right edge
    font_at(6, 5, 3) = 300;
    font_at(6, 1, 3) = 8; // below the smallest scaled size
    scale_read_layout(3);
    EXPECT_EQ(cell_at(6, 1, 3), 160);
    EXPECT_EQ(cell_at(6, 3, 3), 320);
    EXPECT_EQ(font_at(6, 5, 3), 240);
    EXPECT_EQ(cell_at(5, 3, 13), 1008) << "the control layer goes with it";
    scale_layout_to_screen(3); // shown scaled already: not scaled again
    EXPECT_EQ(cell_at(6, 1, 3), 160);

    unscale_layout(3);
    EXPECT_EQ(cell_at(6, 1, 3), 200);
    EXPECT_EQ(cell_at(6, 3, 3), 400);
    EXPECT_EQ(font_at(6, 5, 3), 300);
    EXPECT_EQ(font_at(6, 1, 3), 8);
    EXPECT_EQ(cell_at(5, 3, 13), 1260);
    scale_layout_to_screen(3); // leaving layout mode: scaled from what it holds now
    EXPECT_EQ(cell_at(6, 2, 3), 120);

    // The same record read again over the scaled layer.
    place(6, 3, make_rect(100, 200, 150, 400));
    scale_read_layout(3);
    EXPECT_EQ(cell_at(6, 3, 3), 320);
    // Layers of other windows are left alone.
    place(6, 1, make_rect(100, 200, 150, 400));
    scale_read_layout(1);
    EXPECT_EQ(cell_at(6, 3, 1), 400);
}

} // namespace
