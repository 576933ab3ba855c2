// Where windows open and are remembered, and cells anchored to the right edge.
#include "layout_fixture.h"

#include "common/front_window.h"
#include "common/window_numbers.h"
#include "layout/window_closing.h"
#include "layout/window_placement.h"
#include "platform/screens.h"
#include "platform/testing_gui.h"
#include "storage/preferences.h"

#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

// Tests where a window is put on the screen and how cells hold their distance from the right edge.
// A placement case stores a saved rectangle, lets SetWindowSize fit it to a screen and compares
// the result. The closing test goes the other way, from a moved window back into the saved
// rectangles. The anchor tests set cells directly and read back what CheckBinding and BindAll make
// of them.
class WindowPlacement : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        test_set_screen_size(1280, 800); // usable: top 22, left 0, bottom 800, right 1280
        // A rectangle of four zeros counts as never saved, so clearing the table keeps one test's
        // remembered places out of the next.
        for (auto& r : g_windowrect_A)
            r.fill(0);
    }
    void TearDown() override {
        test_set_extra_screens({});
        test_set_screen_size(0, 0);
        LayoutTest::TearDown();
    }
    // Saves the rectangle for the window and returns what SetWindowSize makes of it. The default
    // size is passed height first, then width.
    Rect fit(int mode, int window, const Rect& saved, int h, int w) {
        g_windowrect_A[size_t(window)] = {saved.top, saved.left, saved.bottom, saved.right};
        Rect r;
        SetWindowSize(mode, window, r, h, w);
        return r;
    }
};

TEST_F(WindowPlacement, SetWindowSizeByMode) {
    struct Case {
        const char* what;
        int mode;
        Rect saved;
        int pref45;
        Rect expected;
    };
    const Rect saved = make_rect(100, 200, 400, 600); // 300 high, 400 wide
    // Centring changes left and right and keeps the saved top: 400 wide gives (1280 - 400) / 2 =
    // 440, 100 wide gives 590 and 50 wide gives 615. Pulling back keeps the size: 300 high ends at
    // 800 from top 500, and 400 wide ends at 1280 from left 880.
    const std::vector<Case> cases = {
        {"0: as saved", 0, saved, 0, saved},
        {"1: the default size at the saved place", 1, saved, 0, make_rect(100, 200, 200, 300)},
        {"2 without preference 45: as saved", 2, saved, 0, saved},
        {"2 with preference 45: centred at the saved size", 2, saved, 1,
         make_rect(100, 440, 400, 840)},
        {"3: centred at its size", 3, saved, 0, make_rect(100, 440, 400, 840)},
        {"3: a narrow saved rectangle keeps its width", 3, make_rect(100, 0, 300, 50), 0,
         make_rect(100, 615, 300, 665)},
        {"4: centred at the default size", 4, saved, 0, make_rect(100, 590, 200, 690)},
        {"never saved: top 45, left 1, the default size", 0, Rect{}, 0, make_rect(45, 1, 145, 101)},
        {"above the top margin: moved down to 45", 0, make_rect(10, 200, 310, 600), 0,
         make_rect(45, 200, 345, 600)},
        {"below the screen: pulled up", 0, make_rect(700, 200, 1000, 600), 0,
         make_rect(500, 200, 800, 600)},
        {"taller than the screen: top 45 and the default height", 0, make_rect(50, 200, 950, 600),
         0, make_rect(45, 200, 145, 600)},
        {"beyond the right edge: pulled left", 0, make_rect(100, 1100, 400, 1500), 0,
         make_rect(100, 880, 400, 1280)},
        {"wider than the screen: left 1 and the default width", 0, make_rect(100, 100, 400, 1500),
         0, make_rect(100, 1, 400, 101)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_pref_A[kPrefCenterWindows] = c.pref45;
        gMT = 1;
        EXPECT_EQ(fit(c.mode, 2, c.saved, 100, 100), c.expected);
        EXPECT_EQ(gMT, 0);
    }
    g_pref_A[kPrefCenterWindows] = 0;
}

TEST_F(WindowPlacement, ARectangleOnASecondScreenStaysThere) {
    // The second screen runs from 1280 to 2560 across, so centring 400 gives 1280 + (1280 - 400) /
    // 2 = 1720, and its right edge allows left 2560 - 400 = 2160.
    test_set_extra_screens({{make_rect(0, 1280, 1024, 2560), make_rect(0, 1280, 1000, 2560)}});
    // Mostly on the second screen: kept there, 45 below its top.
    EXPECT_EQ(fit(0, 2, make_rect(10, 1400, 310, 1800), 100, 100), make_rect(45, 1400, 345, 1800));
    // Centred on that screen.
    EXPECT_EQ(fit(3, 2, make_rect(100, 1400, 400, 1800), 100, 100),
              make_rect(100, 1720, 400, 2120));
    // Pulled inside the second screen's right edge.
    EXPECT_EQ(fit(0, 2, make_rect(100, 2300, 400, 2700), 100, 100),
              make_rect(100, 2160, 400, 2560));
    // The selling window always opens on the main screen.
    EXPECT_EQ(fit(0, 1, make_rect(100, 1400, 400, 1800), 100, 100), make_rect(100, 880, 400, 1280));
    // Off every screen: fitted to the main screen.
    EXPECT_EQ(fit(0, 2, make_rect(2000, 5000, 2300, 5400), 100, 100),
              make_rect(500, 880, 800, 1280));
}

TEST_F(WindowPlacement, AWindowReopensWhereItWasClosed) {
    ASSERT_EQ(create_window(2, WindowKind::Document, make_rect(150, 300, 450, 700), "Items"), 0);
    g_windowopen_A[kItemsWindow] = 1;
    // The arguments are left, then top, the reverse of make_rect: the window, 300 high and 400
    // wide, lands at top 170, left 320.
    move_window(2, 320, 170);
    window_position(2);
    CloseWindow(kItemsWindow);
    EXPECT_EQ(g_windowrect_A[2], (std::array<int16_t, 4>{170, 320, 470, 720}));
    for (int layer : {0, 120})
        EXPECT_EQ(cell_at(2, 1, layer), 320);
    Rect r;
    // The default size of 600 by 800 differs from the recorded 300 by 400, so the bounds below
    // show which one was used.
    SetWindowSize(0, 2, r, 600, 800);
    ASSERT_EQ(create_window(2, WindowKind::Document, r, "Items"), 0);
    EXPECT_EQ(window_bounds(2), make_rect(170, 320, 470, 720));
    close_window(2);
    g_windowopen_A[kItemsWindow] = 0;
}

TEST_F(WindowPlacement, WindowsAboveOneHundredTwentyAreNotRecorded) {
    ASSERT_EQ(create_window(121, WindowKind::Dialog, make_rect(150, 300, 450, 700), "Progress"), 0);
    g_windowopen_A[kProgressWindow] = 1;
    win_pos(121);
    EXPECT_EQ(cell_at(121, 0, 120), 0);
    EXPECT_EQ(cell_at(121, 0, 0), 0);
    close_window(121);
    g_windowopen_A[kProgressWindow] = 0;
}

TEST_F(WindowPlacement, AnchoredCellsKeepTheirDistanceFromTheRightEdge) {
    set_port_window(1); // 600 wide
    place(5, 3, make_rect(20, 450, 40, 550));
    cell_at(5, 5, 3) = 1;
    CheckBinding(5, 3);
    // The distance is kept in font column 5: 600 wide less left 450 is 150. The cell itself does
    // not move.
    EXPECT_EQ(font_at(5, 5, 3), 150);
    EXPECT_EQ(cell_at(5, 1, 3), 450);
    EXPECT_EQ(cell_at(5, 3, 3), 550);
    // A left edge of 0 becomes 1, the width kept.
    place(6, 3, make_rect(20, 0, 40, 100));
    cell_at(6, 5, 3) = 1;
    CheckBinding(6, 3);
    EXPECT_EQ(cell_at(6, 1, 3), 1);
    EXPECT_EQ(cell_at(6, 3, 3), 101);
    EXPECT_EQ(font_at(6, 5, 3), 599);
    // Grid columns and unanchored cells are left alone, even at left 0.
    place(7, 3, make_rect(20, 0, 40, 100));
    CheckBinding(7, 3);
    EXPECT_EQ(cell_at(7, 1, 3), 0);
    EXPECT_EQ(font_at(7, 5, 3), 0);
    place(8, 3, make_rect(20, 0, 40, 100));
    cell_at(8, 5, 3) = 1;
    // This marks the cell as a grid column. Without it the anchored cell would move from left 0 to
    // 1, as cell 6 did.
    font_at(8, 3, 3) = 1;
    CheckBinding(8, 3);
    EXPECT_EQ(cell_at(8, 1, 3), 0);
}

TEST_F(WindowPlacement, BindAllCoversTheDataAndControlLayersOfTheTab) {
    gAT = kSalesOrderTab;
    set_port_window(1);
    // Layers 3 and 13 are bound for the tab in gAT, while layer 4 keeps 0. Left 500 in the 600
    // wide port gives a distance of 100.
    for (int layer : {3, 13, 4}) {
        place(100, layer, make_rect(20, 500, 40, 550));
        cell_at(100, 5, layer) = 1;
    }
    BindAll();
    EXPECT_EQ(font_at(100, 5, 3), 100);
    EXPECT_EQ(font_at(100, 5, 13), 100);
    EXPECT_EQ(font_at(100, 5, 4), 0);
}

TEST_F(WindowPlacement, CellRectanglesAreReadAndCopied) {
    place(75, 13, make_rect(1, 2, 3, 4));
    // The arguments are source cell, target cell, source layer and target layer: cell 75 on layer
    // 13 goes to cell 0 on layer 0.
    copyCell(75, 0, 13, 0);
    Rect r;
    RectCell(0, 0, r);
    EXPECT_EQ(r, make_rect(1, 2, 3, 4));
}

} // namespace
