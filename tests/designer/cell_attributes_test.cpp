// The attribute menu: each item on one cell, the select-all items, the toggles, and which
// front windows it acts for.
#include "designer_fixture.h"

#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_attributes.h"
#include "designer/cell_selection.h"
#include "designer/palette_choices.h"
#include "storage/cell_tables.h"

#include <array>

using namespace designer_test;

namespace {

constexpr int kData = kSalesOrderLayer;
constexpr int kControls = kOrderControlsLayer;
using Rows = std::array<int16_t, 6>; // g_wfield_A rows 0-5

// Starts in layout mode on the sales order tab with cell 7 as the clicked cell. The menu call
// takes an item and a layer but no cell, so g_lastcell decides which cell a single-cell item
// changes.
class CellAttributes : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        gAT = kSalesOrderTab;
        gLM = 1;
        g_lastcell = 7;
    }
    // Element n of r goes to row n, so a literal reads in the order kind, shape, align, format,
    // box, frame.
    static void set_rows(int cell, int layer, const Rows& r) {
        for (int row = 0; row < 6; ++row)
            wfield_at(cell, row, layer) = r[size_t(row)];
    }
    static Rows rows(int cell, int layer) {
        Rows r{};
        for (int row = 0; row < 6; ++row)
            r[size_t(row)] = wfield_at(cell, row, layer);
        return r;
    }
};

// The six rows are compared together, so an item that disturbs a row it should leave alone fails
// too. Item 12 turns {5, 4, 2, 3, 11, 4} into {5, 0, 2, 0, 0, 0}: kind and alignment stay, the
// other four go to 0.
TEST_F(CellAttributes, EachItemOnTheClickedCell) {
    struct Case {
        int item;
        Rows before, after; // kind, shape, align, format, box, frame
    } const cases[] = {
        {1, {6, 4, 2, 3, 11, 4}, {0, 0, 2, 3, 11, 4}}, // kind 0 clears rounded corners
        {7, {0, 4, 2, 3, 11, 4}, {6, 4, 2, 3, 11, 4}}, // hidden; shape kept
        {10, {0, 0, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0}},
        {12, {5, 4, 2, 3, 11, 4}, {5, 0, 2, 0, 0, 0}}, // plain
        {13, {0, 4, 3, 3, 0, 0}, {0, 0, 0, 1, 0, 0}},
        {14, {6, 0, 0, 0, 0, 0}, {0, 0, 0, 2, 0, 0}}, // picture makes a hidden cell ordinary
        {15, {0, 0, 1, 0, 0, 0}, {0, 0, 3, 3, 0, 0}}, // money, right aligned
        {16, {0, 0, 1, 0, 0, 0}, {0, 0, 3, 4, 0, 0}},
        {17, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 100, 0, 0}},
        {19, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 8, 0, 0}},
        {20, {0, 0, 0, 0, 0, 4}, {0, 0, 0, 5, 0, 0}},
        {21, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 6, 0, 0}},
        {22, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 9, 0, 0}},
        {24, {0, 4, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {25, {0, 4, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {25, {0, 2, 0, 0, 0, 0}, {0, 4, 0, 0, 0, 0}}, // any shape but 4 becomes 4
        {26, {0, 0, 0, 0, 11, 0}, {0, 0, 0, 0, 10, 0}},
        {26, {0, 0, 0, 0, 10, 0}, {0, 0, 0, 0, 0, 0}},
        {28, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 4}},
        {28, {0, 0, 0, 0, 0, 4}, {0, 0, 0, 0, 0, 0}},
        {29, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 11, 0}},
        {33, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 15, 0}},
        {11, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}, // items without a meaning
        {23, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {34, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
    };
    // The cell is rewritten for every case, so no result leaks into the next and a toggle can be
    // entered from both states: item 28 takes frame 0 to 4, then 4 to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        set_rows(7, kData, c.before);
        // Cleared first, so the 1 below proves that this call asked for a redraw, even for items
        // 11, 23 and 34, which change no row.
        gWR = 0;
        menu_attributes(int16_t(c.item), kData);
        EXPECT_EQ(rows(7, kData), c.after);
        EXPECT_EQ(gWR, 1);
    }
    // Item 18 is tested apart because its result is in row 3 of the font table, which Rows does
    // not cover.
    font_at(7, 3, kData) = 0;
    menu_attributes(18, kData);
    EXPECT_EQ(font_at(7, 3, kData), 1);
}

// The second index of g_selected_cell_A picks the layer: 0 for data, 1 for controls. Cell 7 is
// clicked but not selected, which shows whether an item works on the selection, the clicked cell
// or both.
TEST_F(CellAttributes, SelectAllItemsActOnTheSelectionOfBothLayers) {
    g_Select_all = 1;
    g_selected_cell_A[3][0] = 1; // data cell 3
    g_selected_cell_A[4][1] = 1; // control cell 4
    // The three cells start alike, so one expected row serves both selected cells.
    auto reset = [] {
        for (auto [cell, layer] : {std::pair{3, kData}, {4, kControls}, {7, kData}}) {
            set_rows(cell, layer, {0, 2, 0, 3, 11, 4});
        }
    };
    struct Case {
        int item;
        Rows selected, clicked;
    } const cases[] = {
        {12, {0, 0, 0, 0, 0, 0}, {0, 2, 0, 3, 11, 4}}, // c (not selected) unchanged
        {24, {0, 0, 0, 3, 11, 4}, {0, 2, 0, 3, 11, 4}},
        {25, {0, 4, 0, 3, 11, 4}, {0, 4, 0, 3, 11, 4}}, // decided on c, given to all
        {26, {0, 2, 0, 3, 10, 4}, {0, 2, 0, 3, 11, 4}},
        {29, {0, 2, 0, 3, 11, 4}, {0, 2, 0, 3, 11, 4}},
        {30, {0, 2, 0, 3, 11, 4}, {0, 2, 0, 3, 12, 4}}, // c only, whatever the selection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        reset();
        menu_attributes(int16_t(c.item), kData);
        EXPECT_EQ(rows(3, kData), c.selected);
        EXPECT_EQ(rows(4, kControls), c.selected);
        EXPECT_EQ(rows(7, kData), c.clicked);
    }
    // Box 10 again on cells that have it.
    menu_attributes(26, kData);
    // The last reset left box 11 on cell 3. The first call makes it 10 and the second must keep
    // 10, whereas without select-all a second 26 would take 10 to 0.
    menu_attributes(26, kData);
    EXPECT_EQ(wfield_at(3, 4, kData), 10);
}

TEST_F(CellAttributes, TheFrontWindowDecides) {
    set_rows(7, kReportListLayer, {0, 0, 0, 0, 0, 0});
    front(kReportWindow);
    menu_attributes(15, kReportListLayer);
    EXPECT_EQ(wfield_at(7, 3, kReportListLayer), 3);

    // With the home window in front the format must stay 0, although the same item wrote 3 with
    // the report window in front.
    front(kHomeWindow);
    set_rows(7, kData, {0, 0, 0, 0, 0, 0});
    g_updatewindow = 0;
    menu_attributes(15, kData);
    EXPECT_EQ(wfield_at(7, 3, kData), 0);
    EXPECT_EQ(g_updatewindow, 1); // the redraw step runs all the same

    front(kTouchPadWindow);
    // Emptied first, so the 503 below can only come from this item.
    reset_command_queue();
    menu_attributes(28, kTouchPadWindowLayer);
    EXPECT_EQ(wfield_at(7, 5, kTouchPadWindowLayer), 4);
    EXPECT_EQ(g_menuNum, 503);
}

} // namespace
