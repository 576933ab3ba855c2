// The order lines' columns and the document window's rulers.
#include "layout_fixture.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/print_state.h"
#include "layout/order_columns.h"
#include "layout/rulers.h"
#include "reports/report_window.h"
#include "storage/preferences.h"

#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

class OrderColumns : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        place(80, 3, make_rect(100, 10, 120, 60)); // repeat area, 20 high and 50 wide
        place(79, 13, make_rect(300, 30, 310, 500));
        g_top_invoice = 140;
    }
    // Slot 0 is skipped and the first 0 ends the list, so numbers left behind it do not count; 50
    // slots are read at most.
    std::vector<int> listed() {
        std::vector<int> out;
        for (int k = 1; k <= 50 && g_list_row_A[size_t(k)] != 0; ++k)
            out.push_back(g_list_row_A[size_t(k)]);
        return out;
    }
};

TEST_F(OrderColumns, ColumnsArePackedByLeftEdgeFromTheRepeatArea) {
    place(41, 3, make_rect(10, 300, 30, 340)); // 40 wide
    place(42, 3, make_rect(10, 120, 30, 150)); // 30 wide
    place(43, 3, make_rect(10, 200, 30, 260)); // 60 wide
    AdjustOrderColumns(3);
    // Cell 80 keeps its 20 by 50 size and lands on top of cell 79's upper left corner: top 300 -
    // 20 = 280, bottom 300, left 30, right 30 + 50 = 80.
    EXPECT_EQ(cell_at(80, 0, 3), 280);
    EXPECT_EQ(cell_at(80, 1, 3), 30);
    EXPECT_EQ(cell_at(80, 2, 3), 300);
    EXPECT_EQ(cell_at(80, 3, 3), 80);
    EXPECT_EQ(g_left_invoice, 30);
    EXPECT_EQ(listed(), (std::vector<int>{42, 43, 41}));
    // Each column starts 2 pixels after the edge before it and keeps its width: 80 + 2 = 82 and 82
    // + 30 = 112, then 114 to 174, then 176 to 216.
    EXPECT_EQ(cell_at(42, 1, 3), 82);
    EXPECT_EQ(cell_at(42, 3, 3), 112);
    EXPECT_EQ(cell_at(43, 1, 3), 114);
    EXPECT_EQ(cell_at(43, 3, 3), 174);
    EXPECT_EQ(cell_at(41, 1, 3), 176);
    EXPECT_EQ(cell_at(41, 3, 3), 216);
    EXPECT_EQ(cell_at(41, 0, 3), 140); // top from the grid titles
    EXPECT_EQ(cell_at(41, 2, 3), 30);  // bottom unchanged
}

TEST_F(OrderColumns, SharedLeftEdgesAndColumnsOffToTheLeft) {
    place(44, 3, make_rect(10, 200, 30, 260));
    place(45, 3, make_rect(10, 200, 30, 230));
    place(46, 3, make_rect(10, 0, 30, 40));
    place(47, 3, make_rect(10, 700, 30, 760)); // beyond the window
    AdjustOrderColumns(3);
    // Cells 44 and 45 share left edge 200 and only 44 is listed; 46 at 0 and 47 at 700 are left
    // out too. A cell that is not listed keeps its left edge.
    EXPECT_EQ(listed(), (std::vector<int>{44}));
    EXPECT_EQ(cell_at(45, 1, 3), 200);
    EXPECT_EQ(cell_at(46, 1, 3), 0);
    EXPECT_EQ(cell_at(47, 1, 3), 700);
}

TEST_F(OrderColumns, WithoutColumnsOnlyTheRepeatAreaFollowsCellSeventyNine) {
    AdjustOrderColumns(3);
    EXPECT_TRUE(listed().empty());
    cell_at(79, 0, 13) = 350;
    cell_at(79, 1, 13) = 5;
    AdjustOrderColumns(3);
    // The area is placed again from cell 79's new corner: 350 - 20 = 330 and 5 + 50 = 55.
    EXPECT_EQ(cell_at(80, 0, 3), 330);
    EXPECT_EQ(cell_at(80, 3, 3), 55);
}

class Rulers : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        g_windowwidth = 560;
        g_windowheight = 300;
        g_label_format = 3;
        // The region preference picks the scale: 0 gives ticks counted in 72s, and the metric test
        // sets 3 for numbered ticks every 55 pixels.
        g_pref_A[kPrefRegion] = 0;
        t1 = l1 = b1 = r1 = 0;
    }
    bool blue(int x, int y) { return at(x, y) == kBlue; }
};

TEST_F(Rulers, APrintedFormGetsTheTopRulerOnly) {
    draw_rulers(1);
    EXPECT_EQ(g_print_layout, 1);
    EXPECT_EQ(t1, 64);
    EXPECT_EQ(b1, g_pageRect[2] + 100);
    EXPECT_EQ(r1, g_pageRect[3] + 50);
    // Ticks from x = 64: the counter reaches 18 at x = 81, 36 at 99, 72 at 135.
    EXPECT_TRUE(blue(81, 48) && !blue(81, 46));
    // Tick lengths tell the sizes apart: the one at 36 covers y 46 but not 52, while the one at 72
    // reaches 55.
    EXPECT_TRUE(blue(99, 46) && !blue(99, 52));
    EXPECT_TRUE(blue(135, 55));
    EXPECT_TRUE(blue(62, 200));                     // the band
    EXPECT_FALSE(blue(51, 100));                    // no vertical ruler
    EXPECT_EQ(ink(make_rect(70, 70, 300, 500)), 0); // nothing framed
    EXPECT_EQ(fore_color(), kBlack);
}

TEST_F(Rulers, ALabelSheetGetsBothRulersAndItsPageFramed) {
    g_label_format = 4; // right 262, bottom 82, each + 50
    draw_rulers(3);
    EXPECT_EQ(r1, 312);
    EXPECT_EQ(b1, 132);
    EXPECT_TRUE(blue(53, 64 + 35)); // vertical: small tick at 36
    EXPECT_TRUE(blue(56, 64 + 71)); // middle tick at 72
    // The page frame: every other pixel inverted.
    int inverted = 0;
    // The 40 pixels from x 100 to 139 lie on the frame's top line, so inverting every other one on
    // white leaves 20 black.
    for (int x = 100; x < 140; ++x)
        if (at(x, 64) == kBlack) ++inverted;
    EXPECT_EQ(inverted, 20);
}

TEST_F(Rulers, ALowLabelWindowHasNoVerticalRulerButItsFrame) {
    g_windowheight = 60;
    g_label_format = 4;
    draw_rulers(3);
    // The same pixel is blue in the test above, where the window is 300 high instead of 60.
    EXPECT_FALSE(blue(53, 99));
    int inverted = 0;
    for (int x = 100; x < 140; ++x)
        if (at(x, 64) == kBlack) ++inverted;
    EXPECT_EQ(inverted, 20);
}

TEST_F(Rulers, MetricRulersCountTensEveryFiftyFivePixels) {
    g_pref_A[kPrefRegion] = 3;
    g_label_format = 1;
    draw_rulers(3);
    EXPECT_EQ(r1, 340); // metric format 1: 290 + 50
    EXPECT_EQ(b1, 198);
    // Numbered ticks at x = 64 + 54 and 64 + 109; small ticks at 29 in between.
    EXPECT_TRUE(blue(118, 55));
    EXPECT_TRUE(blue(173, 55));
    EXPECT_TRUE(blue(92, 49) && !blue(92, 52));
    EXPECT_GT(ink(make_rect(50, 120, 59, 134)), 0); // "10"
}

TEST_F(Rulers, ALabelFormatWithoutASheetTakesTheFullSheetEveryTime) {
    g_label_format = 5;
    draw_rulers(3);
    EXPECT_EQ(r1, 1274);
    EXPECT_EQ(b1, 1630);
    // A second drawing must give the same edges; adding the margin to the last r1 and b1 would
    // make them grow.
    draw_rulers(3);
    EXPECT_EQ(r1, 1274);
    EXPECT_EQ(b1, 1630);
}

} // namespace
