// Scaling a layout from its unscaled copy.
#include "layout_fixture.h"

#include "common/front_window.h"
#include "layout/layout_scaling.h"
#include "platform/geometry.h"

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

} // namespace
