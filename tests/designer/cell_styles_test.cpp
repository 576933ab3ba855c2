// The size, style and font menus, and the colour menu: the items on one cell and on a select-all,
// measured growth, the colour rule and target, the picker confirmed and cancelled, list cells,
// and the palette's pop-ups reaching them as a person chooses.
#include "designer_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_colours.h"
#include "designer/cell_selection.h"
#include "designer/cell_styles.h"
#include "designer/color_picker.h"
#include "designer/layout_mode.h"
#include "designer/palette_choices.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/button_dispatch.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "storage/cell_tables.h"

using namespace platform;
using namespace designer_test;

namespace {

constexpr int kData = kSalesOrderLayer;
constexpr int kControls = kOrderControlsLayer;

class CellStyles : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        gAT = kSalesOrderTab;
        gLM = 1;
        build_designer_menus();
        g_lastcell = 7;
        g_the_layer = kData;
        place(7, kData, 100, 100, 120, 200);
    }
    static int16_t size_item(const std::string& size) {
        for (int16_t k = 1; k <= menu_count(kPaletteSizeMenu); ++k)
            if (menu_item_title(kPaletteSizeMenu, k) == size) return k;
        return 0;
    }
    static void select(int cell, int word) {
        g_Select_all = 1;
        g_selected_cell_A[size_t(cell)][size_t(word)] = 1;
    }
    // Chooses an item of a palette pop-up as a person would, then lets the loop route it.
    static void choose(int control, int item) {
        test_choose_control_item(kLayoutPaletteWindow, control, item);
        test_pump_events();
        main_loop_pass();
    }
    static RGBColor back(int cell, int layer) {
        return {uint16_t(color_at(cell, 0, layer)), uint16_t(color_at(cell, 1, layer)),
                uint16_t(color_at(cell, 2, layer))};
    }
    static RGBColor text(int cell, int layer) {
        return {uint16_t(color_at(cell, 3, layer)), uint16_t(color_at(cell, 4, layer)),
                uint16_t(color_at(cell, 5, layer))};
    }
};

TEST_F(CellStyles, TheMenusCarryTheirItemsByNumber) {
    struct Item {
        int16_t menu, item;
        const char* title; // nullptr: a separator
    } const items[] = {
        {kPaletteSizeMenu, 1, "9"},
        {kPaletteSizeMenu, 15, "72"},
        {kPaletteStyleMenu, 2, "Bold"},
        {kPaletteStyleMenu, 9, nullptr},
        {kPaletteStyleMenu, 12, "Align Right"},
        {kPaletteColorMenu, 13, nullptr},
        {kPaletteColorMenu, 16, nullptr},
        {kPaletteColorMenu, 17, "Window Background"},
        {kPaletteAttributesMenu, 11, nullptr},
        {kPaletteAttributesMenu, 19, "Barcode"},
        {kPaletteCellMenu, 8, nullptr},
        {kPaletteCellMenu, 12, "Anchor to Right Edge"},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(std::to_string(i.menu) + "/" + std::to_string(i.item));
        if (i.title == nullptr) {
            EXPECT_TRUE(menu_item_is_separator(i.menu, i.item));
        } else {
            EXPECT_FALSE(menu_item_is_separator(i.menu, i.item));
            EXPECT_EQ(menu_item_title(i.menu, i.item), i.title);
        }
    }
    EXPECT_EQ(menu_count(kPaletteSizeMenu), 15);
    // The context menu's attribute and cell menus come from the same lists.
    buildfieldmenu(kData);
    EXPECT_TRUE(menu_item_is_separator(kSettingsMenu, 10));
    EXPECT_EQ(menu_item_title(kAttributesMenu, 26), menu_item_title(kPaletteAttributesMenu, 26));
    EXPECT_EQ(menu_count(kAttributesMenu), menu_count(kPaletteAttributesMenu));
}

TEST_F(CellStyles, SizeGrowsOnlyTheClickedCellByItsMeasuredText) {
    const int16_t item = size_item("24");
    ASSERT_GT(item, 0);
    int w = 0, h = 0;
    measure_text("24", w, h);
    ASSERT_GT(h, 0);
    select(3, 0);
    select(4, 1);
    g_totalfields = 100;
    place(3, kData, 200, 100, 210, 200);
    MenuSize(item, kData);
    EXPECT_EQ(g_fontsizeselected, 24);
    EXPECT_EQ(font_at(7, 1, kData), 24);
    EXPECT_EQ(cell_at(7, 2, kData), 100 + 24 + h);
    EXPECT_EQ(font_at(3, 1, kData), 24);
    EXPECT_EQ(font_at(4, 1, kControls), 24);
    EXPECT_EQ(cell_at(3, 2, kData), 210); // selected cells are not grown
    EXPECT_EQ(gWR, 1);

    // A cell high enough keeps its height; the size menu never shrinks.
    place(7, kData, 100, 100, 200, 200);
    MenuSize(size_item("9"), kData);
    EXPECT_EQ(cell_at(7, 2, kData), 200);
    EXPECT_EQ(font_at(7, 1, kData), 9);

    // A title that is no number gives size 0 (the default size).
    menu_item_set_title(kPaletteSizeMenu, 1, "big");
    MenuSize(1, kData);
    EXPECT_EQ(font_at(7, 1, kData), 0);
}

TEST_F(CellStyles, SizeInTheReportViewWritesOnlyTheClickedCell) {
    front(kReportWindow);
    g_activelistwindow = kReportWindow;
    g_totalfields = 100;
    select(3, 0);
    MenuSize(size_item("36"), kReportColumnsLayer);
    place(7, kReportColumnsLayer, 0, 0, 0, 0);
    g_lastcell = 7;
    MenuSize(size_item("36"), kReportColumnsLayer);
    EXPECT_EQ(font_at(7, 1, kReportColumnsLayer), 36);
    EXPECT_GT(cell_at(7, 2, kReportColumnsLayer), 36);
    EXPECT_EQ(font_at(3, 1, kReportColumnsLayer), 0);
}

TEST_F(CellStyles, StyleItemsRunOneStyleAndAlignmentItems) {
    struct Step {
        int16_t item;
        int16_t style;
    } const steps[] = {{2, 1}, {3, 3}, {2, 2}, {1, 0}, {4, 4}, {1, 0}, {7, 32}};
    for (const Step& s : steps) {
        MenuStyle(s.item, kData);
        EXPECT_EQ(font_at(7, 2, kData), s.style) << "item " << s.item;
    }
    EXPECT_EQ(g_fontstyleselected, 32);
    MenuStyle(9, kData); // a separator's number changes nothing
    MenuStyle(13, kData);
    EXPECT_EQ(gStyle, 32);

    // Select-all: the selection only; alignment: the clicked cell too.
    g_totalfields = 100;
    select(3, 0);
    select(5, 1);
    MenuStyle(2, kData); // condense + bold
    EXPECT_EQ(font_at(3, 2, kData), 33);
    EXPECT_EQ(font_at(5, 2, kControls), 33);
    EXPECT_EQ(font_at(7, 2, kData), 32);
    EXPECT_EQ(g_fontstyleselected, 32);
    MenuStyle(12, kData);
    EXPECT_EQ(wfield_at(7, 2, kData), 3);
    EXPECT_EQ(wfield_at(3, 2, kData), 3);
    EXPECT_EQ(wfield_at(5, 2, kControls), 3);

    // The touch-key window: styles yes, alignment no; it is redrawn through its command.
    front(kTouchPadWindow);
    g_Select_all = 0;
    MenuStyle(10, kData);
    EXPECT_EQ(wfield_at(7, 2, kData), 3);
    reset_command_queue();
    MenuStyle(1, kData);
    EXPECT_EQ(font_at(7, 2, kData), 0);
    EXPECT_EQ(g_menuNum, kRedrawTouchPadCommand);
}

TEST_F(CellStyles, FontItemsGoThroughTheRegistry) {
    const int16_t count = menu_count(kPaletteFontMenu);
    ASSERT_GT(count, 0);
    const std::string name = menu_item_title(kPaletteFontMenu, count);
    g_totalfields = 100;
    select(4, 1);
    MenuFont(count, kData);
    EXPECT_EQ(g_fontselected, font_number(name));
    EXPECT_EQ(font_at(7, 0, kData), font_number(name));
    EXPECT_EQ(font_at(4, 0, kControls), font_number(name));
    EXPECT_EQ(font_name(font_at(7, 0, kData)), name);
}

TEST_F(CellStyles, FixedColoursFollowTheRuleAndTheTarget) {
    const RGBColor expected[] = {
        {65535, 65535, 65535}, {0, 65535, 65535},     {65535, 0, 65535},     {0, 0, 65535},
        {65535, 65535, 0},     {0, 65535, 0},         {65535, 0, 0},         {0, 0, 0},
        {65535, 65535, 65535}, {12288, 12288, 12288}, {24576, 24576, 24576}, {49152, 49152, 49152}};
    for (int item = 1; item <= 12; ++item)
        EXPECT_EQ(menu_color(item), expected[item - 1]) << item;

    MenuColor(8, kData); // target background at start
    EXPECT_EQ(back(7, kData), (RGBColor{0, 0, 0}));
    EXPECT_EQ(text(7, kData), (RGBColor{0, 0, 0}));
    MenuColor(11, kData);
    EXPECT_EQ(back(7, kData), (RGBColor{24576, 24576, 24576}));
    EXPECT_EQ(g_red, 24576);

    // The text picker, cancelled: nothing changes, the target stays text.
    test_push_color_answer(false);
    color_at(7, 3, kData) = 1;
    MenuColor(15, kData);
    EXPECT_EQ(g_forecolor, 1);
    EXPECT_EQ(color_at(7, 3, kData), 1);
    EXPECT_EQ(g_red, 24576);
    MenuColor(7, kData);
    EXPECT_EQ(text(7, kData), (RGBColor{65535, 0, 0}));
    // Confirmed: the picked colour, also on the selection.
    g_totalfields = 100;
    select(4, 1);
    test_push_color_answer(true, {100, 200, 300});
    MenuColor(14, kData);
    EXPECT_EQ(g_forecolor, 0);
    EXPECT_EQ(back(7, kData), (RGBColor{100, 200, 300}));
    EXPECT_EQ(back(4, kControls), (RGBColor{100, 200, 300}));
    // Items without a meaning change nothing, yet redraw.
    for (int16_t item : {13, 16, 18, 40}) {
        gWR = 0;
        MenuColor(item, kData);
        EXPECT_EQ(back(7, kData), (RGBColor{100, 200, 300})) << item;
        EXPECT_EQ(gWR, 1) << item;
    }
}

TEST_F(CellStyles, WindowBackgroundItem) {
    for (int row = 0; row < 3; ++row)
        color_at(g_background, row, kData) = int16_t(30000 + row);
    g_red = 5;
    g_forecolor = 1; // the item fills the background whatever the target
    MenuColor(17, kData);
    EXPECT_EQ(back(7, kData), (RGBColor{30000, 30001, 30002}));
    EXPECT_EQ(text(7, kData), (RGBColor{0, 0, 0}));
    EXPECT_EQ(g_red, 5);
    // On a selection holding cell 75 itself: that cell stays, the others take its colour.
    g_totalfields = 100;
    select(75, 0);
    select(8, 1);
    MenuColor(17, kData);
    EXPECT_EQ(back(75, kData), (RGBColor{30000, 30001, 30002}));
    EXPECT_EQ(back(8, kControls), (RGBColor{30000, 30001, 30002}));
}

TEST_F(CellStyles, ListWindowColoursGoToItsOwnCells) {
    front(kListWindow);
    g_forecolor = 0;
    g_lastselected_index = 0;
    MenuColor(4, kReportColumnsLayer);
    EXPECT_EQ(back(0, kReportColumnsLayer), (RGBColor{0, 0, 65535}));
    g_lastselected_index = 3;
    MenuColor(6, kReportColumnsLayer);
    EXPECT_EQ(back(1, kReportColumnsLayer), (RGBColor{0, 65535, 0}));
    // A cancelled picker leaves the list's cells alone.
    test_push_color_answer(false);
    MenuColor(15, kReportColumnsLayer);
    EXPECT_EQ(text(1, kReportColumnsLayer), (RGBColor{0, 0, 0}));
    test_push_color_answer(true, {7, 8, 9});
    MenuColor(14, kReportColumnsLayer);
    EXPECT_EQ(back(1, kReportColumnsLayer), (RGBColor{7, 8, 9}));
}

TEST_F(CellStyles, PalettePopUpsReachTheMenusOnTheClickedCellsLayer) {
    // The palette's clicks reach the dialog handler as in the running program.
    set_dialog_vector([] { doDialog(); });
    install_dialog_event_sources();
    struct Uninstall {
        ~Uninstall() {
            set_dialog_vector(nullptr);
            set_control_action_handler(nullptr);
        }
    } uninstall;
    gLM = 0;
    LayoutMode();
    ASSERT_TRUE(control_exists(kLayoutPaletteWindow, 34));
    g_controlrect_clicked = 1;
    place(7, kControls, 100, 100, 110, 200);
    choose(34, size_item("18"));
    EXPECT_EQ(font_at(7, 1, kControls), 18);
    EXPECT_EQ(g_the_layer, kControls);
    g_controlrect_clicked = 0;
    choose(35, 3); // italic
    EXPECT_EQ(font_at(7, 2, kData), 2);
    choose(36, 7); // red background
    EXPECT_EQ(back(7, kData), (RGBColor{65535, 0, 0}));
    choose(37, 15); // money
    EXPECT_EQ(wfield_at(7, 3, kData), 3);
    choose(38, 1); // copy
    EXPECT_EQ(g_actionselected, 1);
    // The window's repeat button 103 writes the style last written to one cell.
    font_at(7, 2, kData) = 0;
    button_click(103);
    EXPECT_EQ(font_at(7, 2, kData), 2);
}

} // namespace
