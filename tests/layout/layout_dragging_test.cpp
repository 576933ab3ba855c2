// Layout-mode dragging driven by a scripted pointer: handles, limits, constraints, group moves,
// locked fields, undo and the guides; and the hover cursors of layout mode.
#include "click_fixture.h"

#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/report_state.h"
#include "designer/color_picker.h"
#include "designer/designer_state.h"
#include "layout/hit_testing.h"
#include "layout/layout_dragging.h"
#include "orders/order_lines_area.h"
#include "platform/draw.h"
#include "platform/events.h"
#include "platform/testing.h"
#include "reports/report_window.h"
#include "shell/dialog_routing.h"
#include "storage/layout_records.h"

#include <string>
#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

constexpr int kLayer = 3;
const Rect kCell = make_rect(100, 100, 150, 200);

class LayoutDragging : public ClickTest {
protected:
    void SetUp() override {
        ClickTest::SetUp();
        gAT = kSalesOrderTab;
        gLM = 1;
        gLockFields = 0;
        g_Select_all = 0;
        g_selected_cell_A = {};
        place(5, kLayer, kCell);
    }
    void TearDown() override {
        gLM = 0;
        gLockFields = 0;
        ClickTest::TearDown();
    }
    // Presses at (h, v), drags through the points (button held) and releases at the last one.
    void drag(int h, int v, const std::vector<Point>& through) {
        std::vector<PointerStep> steps;
        for (const Point& p : through)
            steps.push_back({1, p.h, p.v, true});
        steps.push_back({1, through.back().h, through.back().v, false});
        test_script_pointer(steps);
        gX = int16_t(h);
        gY = int16_t(v);
        test_set_mouse(1, h, v, true);
        mouse_is_where();
    }
    // The same drag of a known cell of window w, past the hit test.
    void drag_cell(int w, int c, int layer, int h, int v, const std::vector<Point>& through) {
        std::vector<PointerStep> steps;
        for (const Point& p : through)
            steps.push_back({w, p.h, p.v, true});
        steps.push_back({w, through.back().h, through.back().v, false});
        test_script_pointer(steps);
        gX = int16_t(h);
        gY = int16_t(v);
        test_set_mouse(w, h, v, true);
        drag_layout_cell(c, layer, false);
    }
    Rect cell(int c, int layer = kLayer) {
        Rect r;
        r.top = cell_at(c, 0, layer);
        r.left = cell_at(c, 1, layer);
        r.bottom = cell_at(c, 2, layer);
        r.right = cell_at(c, 3, layer);
        return r;
    }
    static Point pt(int h, int v) { return Point{int16_t(v), int16_t(h)}; }
};

TEST_F(LayoutDragging, ThePressPointChoosesMoveOrResize) {
    struct Case {
        const char* what;
        int h, v;
        Rect after; // the cell after a drag of (+10, +10)
    };
    const std::vector<Case> cases = {
        {"bottom-right corner: width and height", 198, 148, make_rect(100, 100, 159, 209)},
        {"right edge: width only", 198, 110, make_rect(100, 100, 150, 209)},
        {"left edge: left only", 102, 120, make_rect(100, 113, 150, 200)},
        {"bottom edge: height only", 150, 148, make_rect(100, 100, 159, 200)},
        {"top edge: top only", 150, 101, make_rect(112, 100, 150, 200)},
        {"inside: the cell moves", 150, 125, make_rect(110, 110, 160, 210)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(5, kLayer, kCell);
        drag(c.h, c.v, {pt(c.h + 5, c.v + 5), pt(c.h + 10, c.v + 10)});
        EXPECT_EQ(cell(5), c.after);
        EXPECT_EQ(g_lastcell, 5);
    }
}

TEST_F(LayoutDragging, ModifiersConstrainTheMove) {
    struct Case {
        const char* what;
        int key;
        Rect after;
    };
    const std::vector<Case> cases = {
        {"Option: across only", kVKOption, make_rect(100, 130, 150, 230)},
        {"Shift: up and down only", kVKShift, make_rect(120, 100, 170, 200)},
        {"Command: free", kVKCommand, make_rect(120, 130, 170, 230)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(5, kLayer, kCell);
        hold(c.key);
        drag(150, 125, {pt(180, 145)});
        EXPECT_EQ(cell(5), c.after);
    }
}

TEST_F(LayoutDragging, ACellKeepsItsMinimumSizeAndStaysInsideTheWindow) {
    drag(198, 148, {pt(105, 105)});
    EXPECT_EQ(cell(5), make_rect(100, 100, 110, 116));
    place(5, kLayer, kCell);
    drag(150, 125, {pt(900, 125)}); // far past the right edge
    EXPECT_EQ(cell(5).left, kPortWidth - 20);
    EXPECT_EQ(cell(5).width(), kCell.width());
    place(5, kLayer, kCell);
    drag(150, 125, {pt(150, 900)});
    EXPECT_EQ(cell(5).top, kPortHeight - 20);
}

TEST_F(LayoutDragging, AMarqueeHasNoMinimumAndBecomesTheSelectionArea) {
    drag(300, 300, {pt(305, 304)});
    EXPECT_EQ(cell(111), make_rect(300, 300, 305, 306));
    EXPECT_EQ(g_last_clicked, 111);
}

TEST_F(LayoutDragging, GridColumnsStayOnTheirBandAndRightOfTheLimit) {
    // On the items window, so no order-column layout follows the release.
    front(2);
    gAT = kItemsTab;
    const int L = 1;
    place(42, L, make_rect(120, 200, 380, 300));
    font_at(42, 3, L) = 1;
    g_repeat_field = 80;
    g_bottom_of_invoice = 390;
    g_left_invoice = 60;
    auto drag2 = [&](int h, int v, Point to) {
        test_script_pointer({{2, to.h, to.v, true}, {2, to.h, to.v, false}});
        gX = int16_t(h);
        gY = int16_t(v);
        test_set_mouse(2, h, v, true);
        mouse_is_where();
    };
    drag2(250, 200, pt(20, 100)); // up and far left
    EXPECT_EQ(cell(42, L), make_rect(120, 60, 390, 160));
    // With the row template shown (kind above 0), the limit is its right edge + 2.
    CellLook shown;
    shown.kind = 1;
    place(80, L, make_rect(120, 10, 140, 90), shown);
    place(42, L, make_rect(120, 200, 380, 300));
    drag2(250, 200, pt(20, 200));
    EXPECT_EQ(cell(42, L).left, 92);
    g_bottom_of_invoice = 0;
    g_left_invoice = 0;
}

TEST_F(LayoutDragging, TheSelectionAreaMovesTheSelectedCellsWithIt) {
    place(6, kLayer, make_rect(300, 400, 330, 480));
    place(111, kLayer, make_rect(50, 50, 250, 350));
    g_selected_cell_A[5][0] = 1;
    drag(60, 60, {pt(70, 65), pt(80, 70)}); // inside the area, beside cell 5
    EXPECT_EQ(cell(111), make_rect(60, 70, 260, 370));
    EXPECT_EQ(cell(5), make_rect(110, 120, 160, 220));
    EXPECT_EQ(cell(6), make_rect(300, 400, 330, 480)) << "not selected";

    // With a modifier only the area moves.
    place(111, kLayer, make_rect(50, 50, 250, 350));
    place(5, kLayer, kCell);
    hold(kVKOption);
    drag(60, 60, {pt(80, 70)});
    EXPECT_EQ(cell(5), kCell);
    EXPECT_EQ(cell(111).left, 70);
}

TEST_F(LayoutDragging, ReportColumnsFollowTheDraggedColumnWithinTheListLimits) {
    front(kReportWindow);
    g_activelistwindow = kReportWindow;
    g_maxcol_list = 3;
    g_right_column = 500;
    const int L = kReportListLayer;
    place(1, L, make_rect(150, 30, 170, 116)); // its left edge is off the list margin
    place(2, L, make_rect(150, 116, 170, 216));
    place(3, L, make_rect(150, 216, 170, 316));

    drag_cell(kReportWindow, 2, L, 166, 160,
              {pt(176, 160), pt(186, 160)}); // column 2 moves 20 right
    EXPECT_EQ(cell(2, L), make_rect(150, 136, 170, 236));
    // The view is laid out again after the drag (its rows and titles take the cells' tops and
    // bottoms); the edges stay.
    EXPECT_EQ(cell(3, L).left, 236) << "the next column keeps its distance";
    EXPECT_EQ(cell(3, L).right, 336);
    EXPECT_EQ(cell(1, L).left, g_left_column) << "the first column starts at the margin";
    EXPECT_EQ(cell(1, L).right, 116);

    drag_cell(kReportWindow, 2, L, 234, 155,
              {pt(600, 155)}); // column 2's right edge past the limit
    EXPECT_EQ(cell(2, L).right, g_right_column);
    drag_cell(kReportWindow, 3, L, 334, 155,
              {pt(400, 155)}); // the last column always reaches the limit
    EXPECT_EQ(cell(3, L).right, g_right_column);
    g_activelistwindow = 20;
    g_maxcol_list = 10;
    g_right_column = 0;
}

TEST_F(LayoutDragging, LockedFieldsKeepTheirPlaceAndUndoRestoresTheLayer) {
    gLockFields = 1;
    drag(150, 125, {pt(170, 145)});
    EXPECT_EQ(cell(5), kCell);
    gLockFields = 0;
    drag(150, 125, {pt(170, 145)});
    EXPECT_EQ(cell(5), make_rect(120, 120, 170, 220));
    EXPECT_EQ(cell(5, kUndoLayer), kCell) << "the undo copy is the layer before the press";
    revert_layoutmode(kUndoLayer, kLayer);
    EXPECT_EQ(cell(5), kCell);
}

TEST_F(LayoutDragging, GuidesLeaveNoTrace) {
    // Cell 6 shares the left edge the drag ends on: guides are drawn on the way.
    place(6, kLayer, make_rect(300, 120, 330, 180));
    drag(150, 125, {pt(160, 125), pt(170, 125)});
    ASSERT_EQ(cell(5).left, 120);
    // Between the two cells, along the shared edges, the port shows what a redraw shows.
    auto strip = [&] {
        std::vector<RGBColor> px;
        for (int y = 160; y < 290; ++y)
            for (int x : {119, 120, 121, 218, 219, 220})
                px.push_back(at(x, y));
        return px;
    };
    const std::vector<RGBColor> after_drag = strip();
    gactiveWnd = 1;
    RefreshWindow();
    EXPECT_TRUE(after_drag == strip());
}

TEST_F(LayoutDragging, GuidesShowWhileDraggingButNotWithCommand) {
    place(6, kLayer, make_rect(300, 120, 330, 180));
    // The strip along the shared left edge between the two cells, as the window showed it
    // between two passes of the drag.
    auto strip_while_dragging = [&](int key) {
        place(5, kLayer, kCell);
        hold(key);
        const std::string png = home + "/drag.png";
        test_script_pointer({{1, 170, 125, true}, {1, 170, 125, true}, {1, 170, 125, false}});
        test_snapshot_at_pointer_step(2, png);
        gX = 150;
        gY = 125;
        test_set_mouse(1, 150, 125, true);
        mouse_is_where();
        EXPECT_EQ(cell(5).left, 120);
        const int picture = load_picture(png);
        const int port = create_offscreen_port(kPortWidth, kPortHeight);
        set_port(port);
        draw_picture(picture, make_rect(0, 0, kPortHeight, kPortWidth));
        std::vector<RGBColor> px;
        for (int y = 170; y < 290; ++y)
            px.push_back(at(120, y, port));
        release_picture(picture);
        dispose_offscreen_port(port);
        set_port_window(1);
        return px;
    };
    auto uniform = [](const std::vector<RGBColor>& px) {
        for (const RGBColor& c : px)
            if (!(c == px.front())) return false;
        return true;
    };
    EXPECT_FALSE(uniform(strip_while_dragging(0))) << "the guide crosses the strip";
    EXPECT_TRUE(uniform(strip_while_dragging(kVKCommand))) << "no guides with Command";
}

TEST_F(LayoutDragging, HoverShowsTheHandleAPressWouldTake) {
    struct Case {
        const char* what;
        int h, v, cursor;
        CursorShape shape;
    };
    const std::vector<Case> cases = {
        {"top edge", 150, 101, 166, CursorShape::TopEdge},
        {"bottom edge", 150, 149, 169, CursorShape::BottomEdge},
        {"left edge", 101, 120, 168, CursorShape::ResizeLeftRight},
        {"right edge", 199, 110, 17, CursorShape::ResizeLeftRight},
        {"bottom-right corner", 198, 148, 6, CursorShape::CornerResize},
        {"inside", 150, 125, 170, CursorShape::MoveCell},
        {"nothing", 400, 300, 0, CursorShape::Arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pointer(1, c.h, c.v);
        mouse_in_cell();
        EXPECT_EQ(g_lastcursor, c.cursor);
        EXPECT_EQ(current_cursor(), c.shape);
    }
}

} // namespace
