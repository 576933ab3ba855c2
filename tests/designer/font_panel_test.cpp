// The Font panel on cells: sizes and line heights by cell, select-all heights, a colour alone,
// the list window, the touch key being edited, and the windows that take it or not.
#include "designer_fixture.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_styles.h"
#include "designer/color_picker.h"
#include "designer/font_panel.h"
#include "platform/draw.h"
#include "platform/font_panel.h"
#include "setup/font_panel_handlers.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

using namespace platform;
using namespace designer_test;

namespace {

constexpr int kData = kSalesOrderLayer;
constexpr int kControls = kOrderControlsLayer;

class FontPanelCells : public DesignerTest {
protected:
    static void SetUpTestSuite() {
        DesignerTest::SetUpTestSuite();
        static bool installed = false; // one handler for the whole program, as at start-up
        if (!installed) installed = InstallFontPanelSelectionEventHandler() == 0;
    }
    void SetUp() override {
        DesignerTest::SetUp();
        gAT = kSalesOrderTab;
        gLM = 1;
        g_lastcell = 7;
        g_controlrect_clicked = 0;
        g_the_layer = kData;
        // The panel shows a face and size no test picks, so each choice below is a change.
        font_panel_set_selection({font_number("Courier"), 72, 0});
    }
    void TearDown() override {
        font_panel_hide();
        DesignerTest::TearDown();
    }
    static void size(int points) {
        FontSelection s = font_panel_selection();
        s.size = points;
        test_font_panel_choose(s);
    }
    static int height(int cell, int layer) {
        return cell_at(cell, 2, layer) - cell_at(cell, 0, layer);
    }
};

TEST_F(FontPanelCells, SizeSetsTheLineHeightByCell) {
    struct Case {
        int cell, kind, height, grid;
        int expected_height;
    } const cases[] = {
        {7, 0, 10, 0, 18},                     // a low field grows to 12 + 6
        {7, 0, 30, 0, 30},                     // a high one keeps its height
        {7, 0, 10, 1, 10},                     // a grid column keeps it
        {80, 0, 40, 0, 18},                    // the line list's row always takes it
        {35, 0, 10, 0, 10},                    // 35 and 36 keep theirs
        {36, 0, 10, 0, 10}, {7, 1, 10, 0, 10}, // a control button too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell * 10 + c.kind);
        g_lastcell = int16_t(c.cell);
        g_controlrect_clicked = int16_t(c.kind);
        const int layer = c.kind == 1 ? kControls : kData;
        place(c.cell, layer, 100, 10, 100 + c.height, 90);
        font_at(c.cell, 3, layer) = int16_t(c.grid);
        font_panel_set_selection({font_number("Courier"), 72, 0});
        size(12);
        EXPECT_EQ(font_at(c.cell, 1, layer), 12);
        EXPECT_EQ(height(c.cell, layer), c.expected_height);
        EXPECT_EQ(g_fontsizeselected, 18);
    }
    // The size came alone: the family was left as it was.
    EXPECT_EQ(font_at(7, 0, kControls), 0);
}

TEST_F(FontPanelCells, SelectAllGrowsDataCellsToTwoLines) {
    g_Select_all = 1;
    g_totalfields = 100;
    g_selected_cell_A[3][0] = 1;
    g_selected_cell_A[4][1] = 1;
    place(3, kData, 100, 10, 105, 90);
    place(4, kControls, 100, 10, 105, 90);
    size(12);
    EXPECT_EQ(font_at(3, 1, kData), 12);
    EXPECT_EQ(height(3, kData), 36);
    EXPECT_EQ(font_at(4, 1, kControls), 12);
    EXPECT_EQ(height(4, kControls), 5);
}

TEST_F(FontPanelCells, AColourAloneChangesNoFontRow) {
    font_at(7, 0, kData) = 3;
    font_at(7, 1, kData) = 9;
    g_forecolor = 1;
    test_font_panel_choose_color({100, 200, 300});
    EXPECT_EQ(color_at(7, 3, kData), 100);
    EXPECT_EQ(color_at(7, 5, kData), 300);
    EXPECT_EQ(font_at(7, 0, kData), 3);
    EXPECT_EQ(font_at(7, 1, kData), 9);
    // Whichever window is in front.
    front(kHomeWindow);
    g_forecolor = 0;
    test_font_panel_choose_color({7, 8, 9});
    EXPECT_EQ(color_at(7, 0, kData), 7);
}

TEST_F(FontPanelCells, FamilyByFrontWindowAndTheTouchKeyInEdit) {
    const int family = font_number("Times");
    struct Case {
        int window;
        bool writes;
    } const cases[] = {{kSellingWindow, true},
                       {kHomeWindow, false},
                       {kWindowSettingsWindow, true},
                       {kListSettingsWindow, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        front(c.window);
        gAT = kSalesOrderTab;
        font_at(7, 0, kData) = 0;
        font_panel_set_selection({font_number("Courier"), 72, 0});
        test_font_panel_choose({family, 72, kBold});
        EXPECT_EQ(font_at(7, 0, kData), c.writes ? family : 0);
        if (c.writes) {
            EXPECT_EQ(font_at(7, 2, kData), kBold);
        }
    }
    // Picked while a touch key is in edit: remembered for it; with none: 0.
    front(kSellingWindow);
    gTK = 305;
    font_panel_set_selection({font_number("Courier"), 72, 0});
    test_font_panel_choose({family, 72, 0});
    EXPECT_EQ(gKfont, family);
    gTK = 0;
    font_panel_set_selection({font_number("Courier"), 72, 0});
    test_font_panel_choose({family, 72, 0});
    EXPECT_EQ(gKfont, 0);
}

TEST_F(FontPanelCells, ListWindowColumnTakesTheSizeItself) {
    front(kListWindow);
    g_activelistwindow = kListWindow;
    g_the_layer = kReportColumnsLayer;
    place(7, kReportColumnsLayer, 50, 10, 52, 90);
    size(12);
    EXPECT_EQ(font_at(7, 1, kReportColumnsLayer), 12);
    EXPECT_EQ(height(7, kReportColumnsLayer), 12);
    EXPECT_EQ(g_fontsizeselected, 12);
}

} // namespace
