// The Field Selector's rows, its choices and Delete, and add_field's placements.
#include "designer_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "designer/field_selector.h"
#include "designer/layout_mode.h"
#include "layout/layout_state.h"
#include "orders/order_lines_area.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/windows.h"
#include "shell/button_dispatch.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"

#include <string>

using namespace platform;
using namespace designer_test;

namespace {

constexpr int kData = kSalesOrderLayer;
constexpr int kControls = kOrderControlsLayer;

class FieldSelector : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        gAT = kSalesOrderTab;
        g_toolbar_top = 80;
        // A rectangle at -200 on all sides is how a removed cell is stored. Starting with none
        // placed lets a test decide which cells count as present.
        for (int n = 1; n <= 100; ++n) // every cell removed at first
            for (int layer : {kData, kControls})
                place(n, layer, -200, -200, -200, -200);
        LayoutMode();
    }
    // r counts from 0, so while the list holds all cells, row r is cell r + 1.
    static std::string row(int list, int r) { return list_cell(kFieldSelectorWindow, list, r, 0); }
    // Fills the three tables with values that tell table, row and source apart. With seed 500, row
    // 2 gets colour 502, font 512 and entry 522.
    static void look(int cell, int layer, int seed) {
        for (int row = 0; row < kCellRows; ++row) {
            color_at(cell, row, layer) = seed + row;
            font_at(cell, row, layer) = int16_t(seed + 10 + row);
            wfield_at(cell, row, layer) = int16_t(seed + 20 + row);
        }
    }
    // Colours are compared in every row, fonts and entry settings in rows 0 to 4 only.
    static void expect_look(int cell, int layer, int seed) {
        for (int row = 0; row < kCellRows; ++row)
            EXPECT_EQ(color_at(cell, row, layer), seed + row) << "colour row " << row;
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(font_at(cell, row, layer), seed + 10 + row) << "font row " << row;
            EXPECT_EQ(wfield_at(cell, row, layer), seed + 20 + row) << "entry row " << row;
        }
    }
};

// The first opening lists placed and unplaced cells together: a placed one has a dash after its
// number, an unplaced one the \xA5 mark.
TEST_F(FieldSelector, RowsOnOpeningAndRefresh) {
    place(3, kData, 100, 10, 120, 90);
    set_field_label(3, kData, "Name");
    set_field_label(7, kData, "Phone");
    set_field_label(2, kControls, "Print");
    BuildLayoutWnd();
    EXPECT_EQ(row(kFieldSelectorDataList, 2), " 3 - Name");
    EXPECT_EQ(row(kFieldSelectorDataList, 6), " 7 \xA5 Phone");
    EXPECT_EQ(row(kFieldSelectorDataList, 99).substr(0, 2), "??");
    EXPECT_EQ(row(kFieldSelectorControlList, 1), " 2 \xA5 Print");
    EXPECT_TRUE(control_visible(kFieldSelectorWindow, 1704));
    // No row is chosen yet, so there is nothing to add.
    EXPECT_FALSE(control_enabled(kFieldSelectorWindow, 1700));

    BuildLayoutWnd(); // "Fields" again: only what can still be added, from the top
    // Cell 3 is placed and drops out, so the cells after it move up one row: row 2 is now cell 4
    // and row 6 is cell 8. A row number no longer gives the cell directly.
    EXPECT_EQ(row(kFieldSelectorDataList, 2), " 4 \xA5 ");
    EXPECT_EQ(row(kFieldSelectorDataList, 6), " 8 \xA5 ");
}

TEST_F(FieldSelector, TheItemsWindowListsNoControls) {
    front(kItemsWindow);
    gAT = kItemsTab;
    BuildLayoutWnd();
    EXPECT_FALSE(control_visible(kFieldSelectorWindow, 1704));
    // The list is left empty as well as hidden, so no control can be chosen from it.
    EXPECT_EQ(row(kFieldSelectorControlList, 0), "");
    EXPECT_EQ(row(kFieldSelectorDataList, 0).substr(0, 2), " 1");
}

TEST_F(FieldSelector, AddingFromTheListsAndDeleting) {
    look(1, kData, 500);
    place(1, kData, 120, 10, 140, 90);
    BuildLayoutWnd();
    // This is the first opening, so the list is complete and row 4 is cell 5.
    list_select(kFieldSelectorWindow, kFieldSelectorDataList, 4, 0); // cell 5
    g_lastcell = 1;
    button_field_selector(1700, kFieldSelectorDataList);
    // Adding from the list ends with no cell clicked, although cell 1 was before.
    EXPECT_EQ(g_lastcell, 0);
    EXPECT_EQ(g_controlrect_clicked, 0);
    EXPECT_TRUE(control_enabled(kFieldSelectorWindow, 1706));
    // Not placed, no look to copy: the default place and cell 1's look.
    EXPECT_EQ(rect(5, kData), make_rect(120, 10, 140, 80));
    expect_look(5, kData, 500);

    list_select(kFieldSelectorWindow, kFieldSelectorControlList, 99, 0); // row 100: nothing
    button_control_selector(1705, kFieldSelectorControlList);
    EXPECT_EQ(rect(100, kControls), make_rect(-200, -200, -200, -200));

    // Delete with no row selected does nothing; with one it queues Edit's Delete Field.
    list_select(kFieldSelectorWindow, kFieldSelectorDataList, -1, 0);
    // Emptied first, so a menu number of 0 afterwards proves that this click queued nothing.
    reset_command_queue();
    handlebuttons(1706);
    EXPECT_EQ(g_menuNum, 0);
    list_select(kFieldSelectorWindow, kFieldSelectorDataList, 4, 0);
    handlebuttons(1706);
    // The queued command works on the last clicked cell, so the button must set it to the chosen
    // row's cell. The test does not run the queue, and cell 5 is not deleted here.
    EXPECT_EQ(g_lastcell, 5);
    EXPECT_EQ(g_menuNum, kEditMenu);
    EXPECT_EQ(g_menuItem, kEditDeleteField);
}

// One starting state for cell 9 with the place and look add_field should give it.
struct AddCase {
    const char* name;
    Rect before; // cell 9 of the data layer
    int copy;    // g_copy_this_cell (cell 12: 30 x 70 with look 700)
    std::vector<int> keys;
    Rect expected;
    int look; // seed expected on cell 9; 0: its own look (900)
};

TEST_F(FieldSelector, AddFieldPlacementCases) {
    // In A the width of 40 is kept, while the height of 5 comes out as 20. In B the result is 30
    // high and 70 wide, like cell 12. The default place in D is 20 by 70 and brings cell 1's look.
    // One modifier moves a placed cell there; two together leave it alone.
    const AddCase cases[] = {
        {"A: off the window keeps its size",
         make_rect(50, 1500, 55, 1540),
         12,
         {},
         make_rect(110, 10, 130, 50),
         900},
        {"B: new cell takes the copied size and look",
         make_rect(-200, -200, -200, -200),
         12,
         {},
         make_rect(102, 10, 132, 80),
         700},
        {"C: placed, no modifier: unchanged",
         make_rect(150, 150, 170, 250),
         12,
         {},
         make_rect(150, 150, 170, 250),
         900},
        {"D: placed with a modifier: default",
         make_rect(150, 150, 170, 250),
         12,
         {kVKOption},
         make_rect(120, 10, 140, 80),
         500},
        {"D: two modifiers count as none",
         make_rect(150, 150, 170, 250),
         12,
         {kVKOption, kVKShift},
         make_rect(150, 150, 170, 250),
         900},
        {"D: no look to copy",
         make_rect(-200, -200, -200, -200),
         0,
         {},
         make_rect(120, 10, 140, 80),
         500},
    };
    // Three seeds show where a look came from: 500 is cell 1, the default; 700 is cell 12, the
    // copied one; 900 is cell 9 itself.
    look(1, kData, 500);
    look(12, kData, 700);
    place(12, kData, 200, 300, 230, 370);
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cell 9 gets its look and place anew each round, because the round before may have
        // changed both.
        look(9, kData, 900);
        place(9, kData, c.before.top, c.before.left, c.before.bottom, c.before.right);
        g_copy_this_cell = int16_t(c.copy);
        // With no cell clicked, add_field has none to replace.
        g_lastcell = 0;
        g_command_layer = 0;
        hold(c.keys);
        // The zeros stand for no point given, which leaves the choice of place to add_field.
        add_field(9, 0, 0);
        EXPECT_EQ(rect(9, kData), c.expected);
        expect_look(9, kData, c.look);
    }
}

TEST_F(FieldSelector, AddFieldAtAPointReplacesOnlyTheClickedCellUnderIt) {
    look(12, kData, 700);
    place(12, kData, 200, 300, 230, 370);
    place(4, kControls, 300, 300, 330, 400);

    // The context menu on cell 12: the new cell takes its place and look; cell 12 goes.
    g_lastcell = 12;
    g_controlrect_clicked = 0;
    g_command_layer = 0;
    // The point is given across first, then down: 310 and 210 lie inside cell 12 at (200, 300,
    // 230, 370).
    add_field(9, 310, 210);
    EXPECT_EQ(rect(9, kData), make_rect(200, 300, 230, 370));
    expect_look(9, kData, 700);
    EXPECT_EQ(rect(12, kData), make_rect(-200, -200, -200, -200));

    // Clicked elsewhere: the new cell goes to the point, the clicked cell stays.
    place(12, kData, 200, 300, 230, 370);
    g_lastcell = 12;
    // The point lies outside cell 12, so it becomes the new cell's left and top, with a height of
    // 30 and a width of 70.
    add_field(10, 50, 150);
    EXPECT_EQ(rect(10, kData), make_rect(150, 50, 180, 120));
    EXPECT_EQ(rect(12, kData), make_rect(200, 300, 230, 370));

    // A control clicked, a data field added at the point: the control stays.
    g_lastcell = 4;
    // The point is inside control 4, but the new cell belongs to the data layer. Only a clicked
    // cell of the same layer gives way.
    g_controlrect_clicked = 1;
    g_command_layer = 0;
    add_field(11, 310, 310);
    EXPECT_EQ(rect(4, kControls), make_rect(300, 300, 330, 400));

    // Chosen for the very cell clicked: it stays in its place.
    g_lastcell = 12;
    g_controlrect_clicked = 0;
    // Here the new cell and the clicked cell are the same one. Removing the clicked cell as in the
    // first case would send it to -200.
    add_field(12, 310, 210);
    EXPECT_EQ(rect(12, kData), make_rect(200, 300, 230, 370));

    // Scratch and window cells are never placed from here.
    place(111, kData, 0, 0, 0, 0);
    g_lastcell = 0;
    // The rectangle was zeroed beforehand, so a placement would show.
    add_field(111, 0, 0);
    EXPECT_EQ(rect(111, kData), Rect{});
}

// The column starts one past the last one's right edge, 400 + 1 = 401, and ends at 500. It reaches
// 2 above and below the list, from 248 to 382. The list's right edge then goes to 500 + 20 = 520.
TEST_F(FieldSelector, GridColumnsGoRightOfTheLastOneAndWidenTheList) {
    g_maxrepeatinglist_right = 400;
    g_right_invoice = 480;
    g_top_invoice = 250;
    g_bottom_invoice = 380;
    g_copy_this_cell = 0;
    g_lastcell = 0;
    add_field(45, 0, 0);
    EXPECT_EQ(rect(45, kData), make_rect(248, 401, 382, 500));
    EXPECT_EQ(font_at(45, 3, kData), 1);
    EXPECT_EQ(g_right_invoice, 520);
    // The list's button cell must be widened along with the list, or the two right edges would
    // differ.
    EXPECT_EQ(cell_at(kLineListButtonCell, 3, kControls), 520);
    // Adding the same column again moves it past its own old edge, to 501, and the list grows to
    // 620.
    add_field(45, 0, 0);
    EXPECT_EQ(rect(45, kData), make_rect(248, 501, 382, 600));
    EXPECT_EQ(g_right_invoice, 620);
}

TEST_F(FieldSelector, PrintedFormsPlaceAtTheirLeftEdges) {
    // SetUp entered layout mode for the order window, so it is left and entered again with the
    // printed form in front.
    exit_layoutmode();
    front(kDocumentLayoutWindow);
    gAT = kDocumentLayoutTab;
    g_print_layout = 1;
    for (int n : {9, 10})
        place(n, kDocumentLayer, -200, -200, -200, -200);
    LayoutMode();
    g_lastcell = 0;
    g_copy_this_cell = 0;
    // Cleared before both adds, so that each placement is checked from the same start.
    g_addnewfieldposition = 0;
    wfield_at(9, 3, kDocumentLayer) = 8; // a barcode loses its format with the default look
    add_field(9, 0, 0);
    // With the default look the left edge is 20; with a copied cell, below, it is 25.
    EXPECT_EQ(cell_at(9, 1, kDocumentLayer), 20);
    EXPECT_EQ(wfield_at(9, 3, kDocumentLayer), 0);
    place(12, kDocumentLayer, 200, 300, 230, 370);
    g_copy_this_cell = 12;
    g_addnewfieldposition = 0;
    add_field(10, 0, 0);
    // The size is cell 12's: 102 + 30 = 132 down and 25 + 70 = 95 across.
    EXPECT_EQ(rect(10, kDocumentLayer), make_rect(102, 25, 132, 95));
}

} // namespace
