// Changing a field label: the window for the clicked cell, returns and trailing blanks, the
// menu item, the palette, and a window that follows the clicked cell.
#include "designer_fixture.h"

#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/field_label.h"
#include "designer/layout_mode.h"
#include "layout/layout_dragging.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/windows.h"
#include "storage/field_grid.h"

using namespace platform;
using namespace designer_test;

namespace {

// Starts layout mode with one labelled cell on each layer: field 4, "Total", and control 6, "Pay".
// Their rectangles do not overlap, so a click point belongs to one of them at most.
class FieldLabel : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        gAT = kSalesOrderTab;
        set_field_label(4, kSalesOrderLayer, "Total");
        set_field_label(6, kOrderControlsLayer, "Pay");
        place(4, kSalesOrderLayer, 100, 100, 120, 200);
        place(6, kOrderControlsLayer, 200, 100, 230, 180);
        LayoutMode();
    }
    void TearDown() override {
        // The base TearDown does not know this window, so it is closed here, before the topics are
        // reset.
        if (window_exists(kFieldLabelWindow)) close_window(kFieldLabelWindow);
        DesignerTest::TearDown();
    }
};

// The clicked flag picks the layer: 0 for fields, 1 for controls. A return inside the label
// becomes a blank and blanks at the end go, so "Grand\rtotal  " is stored as "Grand total" and the
// return after "Pay now" vanishes.
TEST_F(FieldLabel, ChangeStoresTheCleanedLabelOnTheClickedCellsLayer) {
    struct Case {
        int cell, clicked, layer;
        int16_t menu;
        const char* shown;
        const char* typed;
        const char* stored;
    } const cases[] = {
        {4, 0, kSalesOrderLayer, kFieldListMenu, "Total", "Grand\rtotal  ", "Grand total"},
        {6, 1, kOrderControlsLayer, kControlListMenu, "Pay", "Pay now\r", "Pay now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        g_lastcell = int16_t(c.cell);
        g_controlrect_clicked = int16_t(c.clicked);
        // In the second case the window is still open from the first, so this call must also load
        // the new cell's label into it.
        BuildFieldEditWnd();
        EXPECT_EQ(window_state(kFieldLabelWindow), 1);
        EXPECT_EQ(control_text(kFieldLabelWindow, kFieldLabelEdit), c.shown);
        EXPECT_EQ(keyboard_focus(kFieldLabelWindow), kFieldLabelEdit);
        set_control_text(kFieldLabelWindow, kFieldLabelEdit, c.typed);
        // Cleared so that the 1 expected below can only come from this Change.
        gWR = 0;
        button_fieldedit(kFieldLabelChange);
        EXPECT_EQ(field_label(c.cell, c.layer), c.stored);
        // A cell's number is also its item number in the list menu, which has to show the new
        // label at once.
        EXPECT_EQ(menu_item_title(c.menu, int16_t(c.cell)), c.stored);
        EXPECT_TRUE(menu_item_checked(c.menu, int16_t(c.cell)));
        EXPECT_EQ(control_text(kLayoutPaletteWindow, 4312), c.stored);
        EXPECT_EQ(gWR, 1);
        EXPECT_TRUE(window_visible(kFieldLabelWindow)); // stays for the next cell
    }
    button_fieldedit(kFieldLabelDone);
    EXPECT_EQ(window_state(kFieldLabelWindow), 0);
}

TEST_F(FieldLabel, NoCellClickedRenamesNothing) {
    // Zero means no cell is clicked. Change must then leave label 0 empty instead of storing
    // "Lost" there.
    g_lastcell = 0;
    BuildFieldEditWnd();
    EXPECT_EQ(control_text(kFieldLabelWindow, kFieldLabelEdit), "");
    set_control_text(kFieldLabelWindow, kFieldLabelEdit, "Lost");
    button_fieldedit(kFieldLabelChange);
    EXPECT_EQ(field_label(0, kSalesOrderLayer), "");
}

TEST_F(FieldLabel, TheWindowFollowsTheClickedCell) {
    g_lastcell = 4;
    g_controlrect_clicked = 0;
    BuildFieldEditWnd();
    // A click on control 6 in the order window, held and released in place.
    select_window(kSellingWindow);
    // Press and release at the same point, so the drag ends without moving the cell. The point,
    // 140 across and 215 down, lies inside control 6 at (200, 100, 230, 180).
    test_script_pointer({{kSellingWindow, 140, 215, true}, {kSellingWindow, 140, 215, false}});
    gX = 140;
    gY = 215;
    test_set_mouse(kSellingWindow, 140, 215, true);
    // Set by hand because the test calls drag_layout_cell directly instead of going through a
    // click.
    g_lastcell = 6;
    g_controlrect_clicked = 1;
    drag_layout_cell(6, kOrderControlsLayer, true);
    EXPECT_EQ(control_text(kFieldLabelWindow, kFieldLabelEdit), "Pay");
    set_control_text(kFieldLabelWindow, kFieldLabelEdit, "Tender");
    button_fieldedit(kFieldLabelChange);
    // The new label must land on the cell the window now follows; cell 4, for which it was opened,
    // keeps "Total".
    EXPECT_EQ(field_label(6, kOrderControlsLayer), "Tender");
    EXPECT_EQ(field_label(4, kSalesOrderLayer), "Total");
}

} // namespace
