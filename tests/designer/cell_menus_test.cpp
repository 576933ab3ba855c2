// The cell menu: the copied cell read on the paste layer, the paste items, aligning to the
// rubber band, deleting (the required-field question) and the right-edge anchor.
#include "designer_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_menus.h"
#include "designer/cell_selection.h"
#include "designer/field_selector.h"
#include "layout/hit_testing.h"
#include "platform/testing_gui.h"
#include "shell/commands.h"
#include "storage/cell_tables.h"

using namespace platform;
using namespace designer_test;

namespace {

constexpr int kData = kSalesOrderLayer;
constexpr int kControls = kOrderControlsLayer;

// Layout mode on the sales order tab, as the cell menu needs a layer pair to work on. Dialogs are
// recorded, so the list is emptied to count only the questions of the running test.
class CellMenus : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        gAT = kSalesOrderTab;
        gLM = 1;
        test_clear_asked_dialogs();
    }
    // Gives every row of the three tables its own value, so a pasted number tells its table and
    // row. Seed 400 puts 400 in colour row 0, 415 in font row 5 and 425 in wfield row 5.
    static void look(int cell, int layer, int seed) {
        for (int row = 0; row < kCellRows; ++row) {
            color_at(cell, row, layer) = seed + row;
            font_at(cell, row, layer) = int16_t(seed + 10 + row);
            wfield_at(cell, row, layer) = int16_t(seed + 20 + row);
        }
    }
};

// Copying keeps only a cell number. Size and look are fetched at paste time from that number on
// the layer being pasted to, so the two cells numbered 12 differ in size and seed to show which
// one was read.
TEST_F(CellMenus, TheCopiedCellIsReadOnThePasteLayerWhenPasted) {
    place(12, kData, 10, 10, 40, 110);    // 30 x 100
    place(12, kControls, 10, 10, 60, 60); // 50 x 50
    look(12, kData, 100);
    look(12, kControls, 300);
    place(5, kControls, 200, 200, 210, 220);
    cell_at(5, 5, kControls) = 1; // its anchor flag is never pasted
    g_lastcell = 12;
    g_controlrect_clicked = 0;
    // The command is only queued here; menu_actions must run before g_copy_this_cell holds the
    // number.
    edit_menu_command(kEditCopy); // queues (110, 1)
    menu_actions();
    EXPECT_EQ(g_copy_this_cell, 12);

    look(12, kControls, 400); // changed after the copy: the paste carries it
    g_lastcell = 5;
    g_controlrect_clicked = 1;
    Menuchange_cell(2, kControls);
    // The top left corner stays at 200, 200 and the size becomes the control cell's 50 x 50, not
    // the data cell's 30 x 100.
    EXPECT_EQ(rect(5, kControls), make_rect(200, 200, 250, 250));
    EXPECT_EQ(color_at(5, 0, kControls), 400);
    EXPECT_EQ(font_at(5, 5, kControls), 415);
    EXPECT_EQ(wfield_at(5, 5, kControls), 425);
    EXPECT_EQ(cell_at(5, 5, kControls), 1);
}

// Item 3 pastes the size, item 4 the font and field attributes, item 5 the colours. With
// select-all on, the clicked cell changes as well as the selection, though cell 7 is not flagged.
TEST_F(CellMenus, PasteItemsOnTheClickedCellOrTheSelection) {
    g_copy_this_cell = 12;
    place(12, kData, 10, 10, 30, 50); // 20 x 40
    look(12, kData, 100);
    struct Case {
        int item;
        int select_all;
        bool clicked_changed, selected_changed;
    } const cases[] = {
        {3, 0, true, false}, {3, 1, true, true}, {4, 0, true, false},
        {4, 1, true, true},  {5, 1, true, true}, {6, 0, false, false},
    };
    for (const Case& c : cases) {
        // Joins item and mode into one number: item 3 with select-all is traced as 31.
        SCOPED_TRACE(c.item * 10 + c.select_all);
        place(7, kData, 100, 100, 105, 105);
        place(8, kControls, 200, 200, 205, 205);
        look(7, kData, 700);
        look(8, kControls, 800);
        g_lastcell = 7;
        g_Select_all = int16_t(c.select_all);
        g_selected_cell_A = {};
        g_selected_cell_A[8][1] = 1;
        Menuchange_cell(c.item, kData);
        // Looks for the mark of the item's own kind. Size: 100 + 20 and 100 + 40. Item 4: font row
        // 0 is 100 + 10 and wfield row 2 is 100 + 22, while font row 3 keeps 713 from the cell's
        // own seed 700.
        const bool c7 = c.item == 3 ? rect(7, kData) == make_rect(100, 100, 120, 140)
                        : c.item == 4
                            ? font_at(7, 0, kData) == 110 && wfield_at(7, 2, kData) == 122 &&
                                  font_at(7, 3, kData) == 713
                        : c.item == 5 ? color_at(7, 5, kData) == 105
                                      : false;
        // Cell 8 is a control, yet its values come from cell 12 on the data layer, the layer
        // passed to the menu: font row 1 is 100 + 10 + 1.
        const bool c8 = c.item == 3   ? rect(8, kControls) == make_rect(200, 200, 220, 240)
                        : c.item == 4 ? font_at(8, 1, kControls) == 111
                        : c.item == 5 ? color_at(8, 0, kControls) == 100
                                      : false;
        EXPECT_EQ(c7, c.clicked_changed);
        EXPECT_EQ(c8, c.selected_changed);
    }
    // No copied cell: nothing but the redraw.
    g_copy_this_cell = 0;
    place(7, kData, 100, 100, 105, 105);
    gWR = 0;
    Menuchange_cell(3, kData);
    EXPECT_EQ(rect(7, kData), make_rect(100, 100, 105, 105));
    EXPECT_EQ(gWR, 1);
}

TEST_F(CellMenus, AlignGivesTheSelectionTheBandsEdges) {
    // The rubber band is stored as an ordinary cell rectangle, in the order top, left, bottom,
    // right. Item 6 hands its left and right to the selected cells, item 7 its top and bottom.
    place(kSelectionRectCell, kData, 50, 40, 300, 400);
    place(1, kData, 60, 50, 80, 120);
    place(2, kControls, 100, 70, 140, 300);
    g_selected_cell_A[1][0] = 1;
    g_selected_cell_A[2][1] = 1;
    g_Select_all = 1;
    Menuchange_cell(6, kData);
    EXPECT_EQ(rect(1, kData), make_rect(60, 40, 80, 400));
    EXPECT_EQ(rect(2, kControls), make_rect(100, 40, 140, 400));
    Menuchange_cell(7, kData);
    EXPECT_EQ(rect(1, kData), make_rect(50, 40, 300, 400));
    g_Select_all = 0; // without select-all: nothing
    place(1, kData, 60, 50, 80, 120);
    Menuchange_cell(6, kData);
    EXPECT_EQ(rect(1, kData), make_rect(60, 50, 80, 120));
}

TEST_F(CellMenus, DeletingAndTheRequiredFieldQuestion) {
    // A deleted cell keeps its slot in the table; its four edges are set to -200, which leaves it
    // empty and outside the window.
    const Rect removed = make_rect(-200, -200, -200, -200);
    gAT = kDocumentLayoutTab;
    g_print_layout = 1;
    place(72, kDocumentLayer, 10, 10, 30, 90);
    g_lastcell = 72;
    // Answers are queued before the call, since the question is asked and answered inside it.
    test_push_button_answer(1); // "No", the default
    Menuchange_cell(9, kDocumentLayer);
    EXPECT_EQ(rect(72, kDocumentLayer), make_rect(10, 10, 30, 90));
    // ASSERT stops the test here if no dialog was recorded, because the next line indexes the
    // first one.
    ASSERT_EQ(test_asked_dialogs().size(), 1u);
    EXPECT_EQ(test_asked_dialogs()[0].title, "This is a required field and should not be deleted");
    test_push_button_answer(3); // "Yes"
    Menuchange_cell(9, kDocumentLayer);
    EXPECT_EQ(rect(72, kDocumentLayer), removed);

    // In a selection no question is asked; g_lastcell 0 alone deletes nothing.
    test_clear_asked_dialogs();
    place(72, kDocumentLayer, 10, 10, 30, 90);
    // The control layer of this tab is the data layer plus 10, and selection word 1 refers to it.
    place(3, kDocumentLayer + 10, 40, 10, 60, 90);
    g_lastcell = 0;
    Menuchange_cell(9, kDocumentLayer);
    EXPECT_EQ(rect(72, kDocumentLayer), make_rect(10, 10, 30, 90));
    g_Select_all = 1;
    g_selected_cell_A[72][0] = 1;
    g_selected_cell_A[3][1] = 1;
    Menuchange_cell(9, kDocumentLayer);
    EXPECT_EQ(rect(72, kDocumentLayer), removed);
    EXPECT_EQ(rect(3, kDocumentLayer + 10), removed);
    EXPECT_TRUE(test_asked_dialogs().empty());
}

TEST_F(CellMenus, AnchorsOnTheLineListButtonTheSelectionAndThePadLayer) {
    // The window is 600 wide.
    place(79, kControls, 300, 50, 380, 550);
    // Control cells are reported as 200 plus their number, so 279 means control 79 and 300 means
    // control 100. The item acts on that control, ends the active select-all and makes the control
    // the clicked and selected cell.
    g_last_clicked = 279;
    g_Select_all = 1; // a band was active
    g_selected_cell_A[4][0] = 1;
    Menuchange_cell(12, kData);
    EXPECT_EQ(cell_at(79, 5, kControls), 1);
    // Font row 5 holds the distance from the cell's left edge to the window's right edge: 600 - 50
    // = 550. Row 5 of the cell table is the anchor flag.
    EXPECT_EQ(font_at(79, 5, kControls), 550);
    EXPECT_EQ(g_Select_all, 0);
    EXPECT_EQ(g_lastcell, 79);
    EXPECT_EQ(g_selected_cell_A[79][1], 1);

    place(100, kControls, 10, 500, 30, 580);
    g_last_clicked = 300;
    Menuchange_cell(12, kData);
    EXPECT_EQ(font_at(100, 5, kControls), 100);

    // Select-all anchors the selection and leaves an unselected clicked cell alone.
    g_last_clicked = 7;
    g_lastcell = 7;
    place(7, kData, 10, 10, 20, 20);
    place(4, kData, 10, 120, 20, 220);
    g_Select_all = 1;
    Menuchange_cell(12, kData);
    EXPECT_EQ(cell_at(4, 5, kData), 1);
    EXPECT_EQ(font_at(4, 5, kData), 480);
    EXPECT_EQ(cell_at(7, 5, kData), 0);
    // Item 11 takes the anchor off again, clearing the distance together with the flag.
    Menuchange_cell(11, kData);
    EXPECT_EQ(cell_at(4, 5, kData), 0);
    EXPECT_EQ(font_at(4, 5, kData), 0);

    // Layer 23 writes layer 13.
    g_Select_all = 0;
    g_lastcell = 9;
    place(9, kControls, 10, 200, 20, 260);
    // The distance 600 - 200 = 400 must turn up on kControls although 23 is passed.
    Menuchange_cell(12, 23);
    EXPECT_EQ(cell_at(9, 5, kControls), 1);
    EXPECT_EQ(font_at(9, 5, kControls), 400);
}

} // namespace
