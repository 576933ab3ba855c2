// Selecting and nudging cells: the selection pass and its frames, Select All, the arrow-key
// nudge by modifier, the deferred redraw and the line-list follow-up.
#include "designer_fixture.h"

#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "designer/layout_mode.h"
#include "layout/layout_dragging.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/windows.h"
#include "shell/main_loop.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"

using namespace platform;
using namespace designer_test;

namespace {

constexpr int kData = kSalesOrderLayer;
constexpr int kControls = kOrderControlsLayer;
constexpr RGBColor kYellow{65535, 65535, 0};
constexpr RGBColor kRedPen{65535, 0, 0};

// Layout mode on the sales order tab. The toolbar top is put at 0; the Contacts test sets its own
// value.
class CellSelection : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        gAT = kSalesOrderTab;
        gLM = 1;
        g_toolbar_top = 0;
    }
    // Takes x before y, while rectangles are written top, left, bottom, right. pixel(60, 70) is
    // therefore 70 down, on the left edge of a cell placed at (60, 60, 80, 120).
    static RGBColor pixel(int x, int y) {
        RGBColor c;
        port_pixel(kSellingWindow, x, y, c);
        return c;
    }
    // A white ground makes an undrawn pixel readable as kWhite. The pen goes back to black so that
    // later drawing does not inherit white.
    static void wipe() {
        set_port_window(kSellingWindow);
        set_fore_color(kWhite);
        paint_rect(make_rect(0, 0, kPortHeight, kPortWidth));
        set_fore_color(kBlack);
    }
};

// Only the top left corner counts, and the band's bottom and right edges lie outside it. With the
// band ending at 200 and 300, a corner at (199, 299) is caught, while a top of 200 or a left of
// 300 is not.
TEST_F(CellSelection, ThePassFlagsCellsByTheirTopLeftCornerOnBothLayers) {
    place(kSelectionRectCell, kData, 50, 50, 200, 300);
    place(1, kData, 60, 60, 80, 120);      // inside
    place(2, kData, 40, 100, 120, 200);    // middle caught, corner above: out
    place(3, kData, 199, 299, 220, 320);   // corner just inside
    place(4, kData, 200, 100, 220, 160);   // corner on the bottom edge: out
    place(5, kData, 100, 300, 120, 360);   // corner on the right edge: out
    place(7, kControls, 150, 60, 170, 90); // a control inside
    place(8, kControls, 10, 10, 30, 30);   // a control outside
    g_selected_cell_A[8][1] = 1;           // an old flag is cleared
    g_Select_all = 1;
    // 0 asks the pass to work out the flags afresh. The pass sets it to 1, and from then on
    // select_fields draws without touching them.
    g_check_selectall = 0;
    wipe();
    select_fields(kData, 1);

    // Entry 0 is a filler, so that the index equals the cell number.
    const bool data_expected[] = {false, true, false, true, false, false};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(g_selected_cell_A[size_t(n)][0], data_expected[n] ? 1 : 0) << "cell " << n;
    EXPECT_EQ(g_selected_cell_A[7][1], 1);
    EXPECT_EQ(g_selected_cell_A[8][1], 0);
    EXPECT_EQ(g_check_selectall, 1);
    EXPECT_EQ(menu_item_title(kEditMenu, kEditDeleteField), "Delete Fields");
    // Caught cells framed in yellow, the band in red.
    EXPECT_EQ(pixel(60, 70), kYellow);
    EXPECT_EQ(pixel(60, 155), kYellow);
    EXPECT_EQ(pixel(50, 120), kRedPen);
    EXPECT_EQ(pixel(100, 40), kWhite); // cell 2 is not framed

    // A later pass only draws: flags stay though the band moved away.
    place(kSelectionRectCell, kData, 300, 300, 390, 590);
    // Cell 1 now lies outside the band, but g_check_selectall is still 1, so its flag must
    // survive.
    select_fields(kData, 1);
    EXPECT_EQ(g_selected_cell_A[1][0], 1);
}

TEST_F(CellSelection, ABandThatCatchesNothingIsCleared) {
    place(kSelectionRectCell, kData, 300, 300, 390, 590);
    place(1, kData, 60, 60, 80, 120);
    // A stale flag: cell 1 is outside the band, so the fresh pass must drop it. With nothing
    // caught, the band itself is emptied and the menu title goes back to the singular.
    g_selected_cell_A[1][0] = 1;
    g_check_selectall = 0;
    select_fields(kData, 0);
    EXPECT_EQ(g_selected_cell_A[1][0], 0);
    EXPECT_EQ(rect(kSelectionRectCell, kData), Rect{});
    EXPECT_EQ(menu_item_title(kEditMenu, kEditDeleteField), "Delete Field");
}

TEST_F(CellSelection, SelectAllOnTheContactsWindowTakesCellsBelowTheToolbar) {
    front(kContactsWindow);
    gAT = kContactsTab;
    // A toolbar top of 80 puts the band's top at 85, with its left at 5. Cell 1 at 90 is in, cell
    // 2 at 84 is out, and cell 3 fails on its left edge of 4.
    g_toolbar_top = 80;
    place(1, kContactsLayer, 90, 10, 110, 100);        // in
    place(2, kContactsLayer, 84, 10, 100, 100);        // above toolbar top + 5
    place(3, kContactsLayer, 200, 4, 220, 100);        // left of 5
    place(4, kContactsLayer + 10, 300, 500, 320, 560); // a control, in
    select_all_fields(kContactsTab);
    EXPECT_EQ(g_Select_all, 1);
    EXPECT_EQ(g_selected_cell_A[1][0], 1);
    EXPECT_EQ(g_selected_cell_A[2][0], 0);
    EXPECT_EQ(g_selected_cell_A[3][0], 0);
    EXPECT_EQ(g_selected_cell_A[4][1], 1);
    EXPECT_EQ(rect(kSelectionRectCell, kContactsLayer), make_rect(85, 5, 900, 1440));
}

// key_move is the value expected in g_key_move afterwards: -1 for left, 1 for the other three
// arrows, 0 when nothing was nudged.
struct NudgeCase {
    const char* name;
    std::vector<int> keys;
    bool caps;
    Rect expected; // from (100, 100, 120, 200)
    int key_move;
};

// A plain arrow moves the cell by 1. Option pushes out the edge on the arrow's side, shift pulls
// that same edge in, and control pulls in the opposite edge. Caps lock cancels shift, and shift
// with option counts as no modifier, so both cases move the cell.
TEST_F(CellSelection, NudgesByArrowAndModifier) {
    const int L = kVKLeftArrow, R = kVKRightArrow, U = kVKUpArrow, D = kVKDownArrow;
    const NudgeCase cases[] = {
        {"left moves", {L}, false, make_rect(100, 99, 120, 199), -1},
        {"right moves", {R}, false, make_rect(100, 101, 120, 201), 1},
        {"up moves", {U}, false, make_rect(99, 100, 119, 200), 1},
        {"down moves", {D}, false, make_rect(101, 100, 121, 200), 1},
        {"option left grows left", {L, kVKOption}, false, make_rect(100, 99, 120, 200), -1},
        {"option right grows right", {R, kVKOption}, false, make_rect(100, 100, 120, 201), 1},
        {"option up grows up", {U, kVKOption}, false, make_rect(99, 100, 120, 200), 1},
        {"option down grows down", {D, kVKOption}, false, make_rect(100, 100, 121, 200), 1},
        {"control left shrinks right", {L, kVKControl}, false, make_rect(100, 100, 120, 199), -1},
        {"control right shrinks left", {R, kVKControl}, false, make_rect(100, 101, 120, 200), 1},
        {"control up shrinks bottom", {U, kVKControl}, false, make_rect(100, 100, 119, 200), 1},
        {"control down shrinks top", {D, kVKControl}, false, make_rect(101, 100, 120, 200), 1},
        {"shift left shrinks left", {L, kVKShift}, false, make_rect(100, 101, 120, 200), -1},
        {"shift right shrinks right", {R, kVKShift}, false, make_rect(100, 100, 120, 199), 1},
        {"shift up shrinks top", {U, kVKShift}, false, make_rect(101, 100, 120, 200), 1},
        {"shift down shrinks bottom", {D, kVKShift}, false, make_rect(100, 100, 119, 200), 1},
        {"shift with caps lock moves", {R, kVKShift}, true, make_rect(100, 101, 120, 201), 1},
        {"shift and option move",
         {R, kVKShift, kVKOption},
         false,
         make_rect(100, 101, 120, 201),
         1},
        {"command alone moves", {L, kVKCommand}, false, make_rect(100, 99, 120, 199), -1},
        {"two arrows move nothing", {L, U}, false, make_rect(100, 100, 120, 200), 0},
        {"an arrow with a page key", {L, 116}, false, make_rect(100, 100, 120, 200), 0},
        {"no arrow", {kVKShift}, false, make_rect(100, 100, 120, 200), 0},
    };
    g_lastcell = 5;
    g_the_layer = kData;
    for (const NudgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back for every case, so the one-pixel steps do not add up.
        place(5, kData, 100, 100, 120, 200);
        // 7 is a value no nudge gives, so the 0 expected for two arrows or no arrow shows that the
        // variable was written, not just left alone.
        g_key_move = 7;
        hold(c.keys);
        set_caps_lock_engaged(c.caps);
        check_keys(kSellingWindow);
        EXPECT_EQ(rect(5, kData), c.expected);
        EXPECT_EQ(g_key_move, c.key_move);
    }
}

// Either condition alone must stop the nudge: first no clicked cell with layout mode on, then a
// clicked cell with the mode off. gLastKeyTick staying 0 means that no deferred redraw is left
// waiting.
TEST_F(CellSelection, NoClickedCellOrModeOffOnlyRedraws) {
    place(5, kData, 100, 100, 120, 200);
    g_the_layer = kData;
    hold({kVKRightArrow});
    g_lastcell = 0;
    check_keys(kSellingWindow);
    gLM = 0;
    g_lastcell = 5;
    check_keys(kSellingWindow);
    EXPECT_EQ(rect(5, kData), make_rect(100, 100, 120, 200));
    EXPECT_EQ(gLastKeyTick, 0u);
}

// A nudge notes its time in gLastKeyTick, and the event loop redraws once enough ticks have passed
// without another. Five steps to the left take the edge from 100 to 95.
TEST_F(CellSelection, ABurstOfNudgesEndsInOneDeferredRedraw) {
    place(5, kData, 100, 100, 120, 200);
    g_lastcell = 5;
    g_the_layer = kData;
    hold({kVKLeftArrow});
    for (int k = 0; k < 5; ++k) {
        check_keys(kSellingWindow);
        test_advance_ticks(3);
    }
    EXPECT_EQ(cell_at(5, 1, kData), 95);
    g_program_active = 1;
    gWR = 0;
    // The loop above already let 3 ticks pass after the last nudge, so this makes 8, and the next
    // advance makes 11, by which time the redraw is due.
    test_advance_ticks(5);
    check_events();
    EXPECT_EQ(gWR, 0); // 8 ticks after the last key: not yet
    test_advance_ticks(3);
    check_events();
    EXPECT_EQ(gWR, 1);
    // Zero marks that nothing is pending, which is why the 20 further ticks below bring no second
    // redraw.
    EXPECT_EQ(gLastKeyTick, 0u);
    gWR = 0;
    test_advance_ticks(20);
    check_events();
    EXPECT_EQ(gWR, 0); // once only
}

// Moving the line-list button moves the columns above it. The second argument of move_fields tells
// a key nudge (1) from a drag (0), which measure the distance differently.
TEST_F(CellSelection, TheLineListButtonCarriesTheGridWithIt) {
    place(kLineListButtonCell, kControls, 200, 51, 380, 551); // nudged right by 1
    g_repeat_field = 40;
    place(40, kData, 170, 10, 185, 70);  // the repeating field, 15 high, 60 wide
    place(41, kData, 170, 80, 185, 150); // a column right of where the button began
    place(42, kData, 170, 20, 185, 40);  // a column left of it: keeps its place
    g_lastcell = kLineListButtonCell;
    g_controlrect_clicked = 1;
    g_key_move = 1;
    // The button's left before the nudge. Columns starting right of it shift along, those left of
    // it do not.
    g_store_left = 50;
    move_fields(gAT, 1);
    // The field's bottom meets the button's top at 200, and its height of 15 puts the top at 185.
    // Its left becomes the button's 51, and the width of 60 gives 111.
    EXPECT_EQ(rect(40, kData), make_rect(185, 51, 200, 111));
    // Shifted by the nudge of 1, from 80 to 81. Cell 42 below keeps its left of 20 but still takes
    // the new top and bottom.
    EXPECT_EQ(rect(41, kData), make_rect(185, 81, 200, 151));
    EXPECT_EQ(rect(42, kData), make_rect(185, 20, 200, 40));
    EXPECT_EQ(g_left_invoice, 51 - 3 - g_fieldoffset);
    // The move uses up the click flag, so it has to be set again before the next call.
    EXPECT_EQ(g_controlrect_clicked, 0);

    // After a drag the distance is the right edge's since the press (the undo copy).
    save_layoutmode(gAT, kUndoLayer);
    g_controlrect_clicked = 1;
    place(kLineListButtonCell, kControls, 200, 61, 380, 561);
    move_fields(gAT, 0);
    EXPECT_EQ(cell_at(41, 1, kData), 91);
    // A sideways drag of the button leaves the grid alone.
    g_controlrect_clicked = 1;
    // This flag makes the call end early: it is cleared, while g_controlrect_clicked keeps its 1
    // because no move took place.
    g_sideways = 1;
    move_fields(gAT, 0);
    EXPECT_EQ(g_sideways, 0);
    EXPECT_EQ(g_controlrect_clicked, 1);
    // Put at the far left, the list goes back to its own place.
    g_listleft = 30;
    g_listwidth = 500;
    // A left of 2 triggers the return. The list takes left 30 and right 30 + 500 = 530, and keeps
    // its top and bottom.
    cell_at(kLineListButtonCell, 1, kControls) = 2;
    g_sideways = 0;
    move_fields(gAT, 1);
    EXPECT_EQ(rect(kLineListButtonCell, kControls), make_rect(200, 30, 380, 530));
}

} // namespace
