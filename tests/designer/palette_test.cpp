// The palette's cell buttons, Set all Fields/Controls, the palette's own buttons (Save, Done by
// front window, Exit, the edge arrows, the size slider) and the layout-size window 290.
#include "designer_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "designer/layout_mode.h"
#include "designer/layout_palette.h"
#include "designer/palette_actions.h"
#include "designer/palette_buttons.h"
#include "designer/set_all.h"
#include "layout/layout_state.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/font_panel.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/button_dispatch.h"
#include "shell/commands.h"
#include "shell/event_routing.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"
#include "storage/layout_saves.h"
#include "support/screenshots.h"

#include <vector>

using namespace platform;
using namespace designer_test;

namespace {

// Tests start in layout mode on the sales order tab with cell 12 clicked as a field. A test that
// needs a control sets g_controlrect_clicked to 1, and one that needs no cell sets g_lastcell to
// 0.
class Palette : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        gAT = kSalesOrderTab;
        g_store_window1_tab = kSalesOrderTab;
        // Fields and controls get different columns and tops that follow the cell number. Cell 12
        // is 112, 10, 122, 60 as a field and 112, 70, 122, 120 as a control, so a change on the
        // wrong layer or cell shows.
        for (int c = 1; c <= 99; ++c) {
            place(c, kSalesOrderLayer, 100 + c, 10, 110 + c, 60);
            place(c, kOrderControlsLayer, 100 + c, 70, 110 + c, 120);
        }
        // Entry comes after the cells are placed, so the undo copy holds them. The queue is reset
        // after entry, or a command left by it could pass for one queued by a button.
        LayoutMode();
        reset_command_queue();
        g_lastcell = 12;
        g_controlrect_clicked = 0;
    }
    // The font panel and the size window are opened by some tests and would stay up for the next
    // one. They go before the base class takes down the rest.
    void TearDown() override {
        if (font_panel_visible()) font_panel_hide();
        if (window_exists(kLayoutScaleWindow)) close_window(kLayoutScaleWindow);
        DesignerTest::TearDown();
    }
    // Six consecutive values make every row recognisable: first 1000 gives 1000 to 1005. Rows 0-2
    // are one colour and rows 3-5 the other, each as red, green and blue.
    static void colour(int cell, int layer, int first) {
        for (int row = 0; row < 6; ++row)
            color_at(cell, row, layer) = first + row;
    }
    // Looks at the pending command without running it. The pair stays until the queue is reset, so
    // a test resets it before the next press it wants to check.
    static bool queued(int16_t menu, int16_t item) {
        return g_menuNum == menu && g_menuItem == item;
    }
};

// The ink of a picture on a button's grey face: blue well above red (the face is grey).
struct Ink {
    int pixels = 0;
    int column_sum = 0; // of the inked pixels, from the button's left
};

// Counts the blue pixels inside the button's one-pixel border and adds up their columns;
// column_sum / pixels is then the mean column of the picture. The snapshot is an offscreen port of
// its own and has to be disposed of here.
Ink ink_on_button(int button) {
    const Rect r = control_bounds(kLayoutPaletteWindow, button);
    const int shot = snapshot_control(kLayoutPaletteWindow, button);
    Ink ink;
    for (int v = 1; v < r.height() - 1; ++v)
        for (int h = 1; h < r.width() - 1; ++h) {
            RGBColor c;
            // The pixel is read first, so c is not looked at when the read fails. On a grey face
            // red and blue are about equal, and a gap of 0x2000 out of 0xffff leaves the face
            // uncounted.
            if (port_pixel(shot, h, v, c) && c.blue > c.red + 0x2000) {
                ++ink.pixels;
                ink.column_sum += h;
            }
        }
    dispose_offscreen_port(shot);
    return ink;
}

TEST_F(Palette, PictureButtonsShowTheirPictures) {
    for (int button : {400, 401, 402, 403, 404, 405, 406, 407, 411, 412, 413, 420, 421, 422})
        EXPECT_GE(ink_on_button(button).pixels, 12) << button;
    EXPECT_EQ(ink_on_button(4320).pixels, 0); // a titled button carries no picture
    // The alignment pictures lean the way they align.
    const Ink left = ink_on_button(400), centre = ink_on_button(401), right = ink_on_button(402);
    // Should a picture be missing, this is 0.0 / 0, which gives NaN; the comparisons below then
    // fail instead of the test crashing.
    const double l = double(left.column_sum) / left.pixels;
    const double c = double(centre.column_sum) / centre.pixels;
    const double r = double(right.column_sum) / right.pixels;
    EXPECT_LT(l + 0.5, c);
    EXPECT_LT(c + 0.5, r);

    // The whole palette with a clicked cell, to be looked at.
    show_cell_in_palette(12, kSalesOrderLayer, false, rect(12, kSalesOrderLayer));
    // An empty path means no picture was asked for, and the step is skipped.
    if (const std::string shot = shot_path("designer-palette.png"); !shot.empty()) {
        EXPECT_TRUE(test_save_window_png(kLayoutPaletteWindow, shot));
    }
}

TEST_F(Palette, PopUpsShowTheirTitlesBeforeAndAfterAChoice) {
    // Looks at the pixels as well as the text, since a control can hold a title it does not draw.
    // More than 5 dark pixels in the first 24 columns count as a drawn title.
    auto title_drawn = [](int popup) {
        const int shot = snapshot_control(kLayoutPaletteWindow, popup);
        int dark = 0;
        for (int v = 0; v < control_bounds(kLayoutPaletteWindow, popup).height(); ++v)
            for (int h = 0; h < 24; ++h) {
                RGBColor c;
                if (port_pixel(shot, h, v, c) && c.red < 0x6000 && c.green < 0x6000 &&
                    c.blue < 0x6000)
                    ++dark;
            }
        dispose_offscreen_port(shot);
        return dark > 5;
    };
    const struct {
        int popup;
        const char* title;
    } popups[] = {{34, "Size"}, {35, "Style"}, {36, "Color"}, {37, "Attributes"}, {38, "Settings"}};
    for (const auto& p : popups) {
        EXPECT_EQ(control_text(kLayoutPaletteWindow, p.popup), p.title);
        EXPECT_TRUE(title_drawn(p.popup)) << p.title;
    }
    // A choice acts and the title stays.
    set_control_value(kLayoutPaletteWindow, 35, 2); // Bold
    layoutButtons(35);
    // Row 2 of the font table holds the style, with 1 for bold; row 0 holds the font and row 1 the
    // size.
    EXPECT_EQ(font_at(12, 2, kSalesOrderLayer), 1);
    EXPECT_EQ(control_text(kLayoutPaletteWindow, 35), "Style");
    EXPECT_TRUE(title_drawn(35));
}

TEST_F(Palette, CellButtonsActOnTheClickedCell) {
    // Style and alignment go through the style menu, formats through the attribute menu.
    set_cell_defaults(404);
    EXPECT_EQ(font_at(12, 2, kSalesOrderLayer), 1);
    set_cell_defaults(402);
    EXPECT_EQ(wfield_at(12, 2, kSalesOrderLayer), 3);
    set_cell_defaults(412);
    EXPECT_EQ(wfield_at(12, 3, kSalesOrderLayer), 3);
    // From here on the clicked thing is the control of cell 12, so the same buttons must write to
    // the control layer.
    g_controlrect_clicked = 1;
    set_cell_defaults(421);
    EXPECT_EQ(wfield_at(12, 3, kOrderControlsLayer), 8);

    // 422 twice gives the colours back.
    colour(12, kOrderControlsLayer, 1000);
    // The button swaps the two colours: rows 0-2 (1000 to 1002) trade places with rows 3-5 (1003
    // to 1005), so a second press restores all six.
    set_cell_defaults(422);
    EXPECT_EQ(color_at(12, 0, kOrderControlsLayer), 1003);
    EXPECT_EQ(color_at(12, 3, kOrderControlsLayer), 1000);
    set_cell_defaults(422);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(color_at(12, row, kOrderControlsLayer), 1000 + row);

    // 409 without a clicked cell asks for no colour.
    test_clear_asked_dialogs();
    g_lastcell = 0;
    set_cell_defaults(409);
    EXPECT_TRUE(test_asked_dialogs().empty());
    g_lastcell = 12;
    // The answer is pushed before the press because the button asks for the colour while it runs.
    // Red, the 1, lands in row 3 and in g_forecolor.
    test_push_color_answer(true, {1, 2, 3});
    set_cell_defaults(410);
    EXPECT_EQ(color_at(12, 3, kOrderControlsLayer), 1);
    EXPECT_EQ(g_forecolor, 1);
}

TEST_F(Palette, FontButtonShowsThePanelOnTheCell) {
    font_at(12, 1, kSalesOrderLayer) = 18;
    // The second pass presses the button with the panel already up. A toggle would hide it and
    // turn the menu title back.
    for (int time = 0; time < 2; ++time) { // already visible: stays so
        set_cell_defaults(407);
        EXPECT_TRUE(font_panel_visible());
        EXPECT_EQ(menu_item_title(kDocumentMenu, kDocumentShowFonts), "Hide Font Panel");
        EXPECT_EQ(font_panel_selection().size, 18);
    }
}

// The three buttons hang together: Copy turns Paste on, Paste turns Undo on, and Undo turns itself
// off. The commands are queued here and not run, so the enabled states come from the presses
// themselves.
TEST_F(Palette, CopyPasteUndoAndInitButtons) {
    EXPECT_FALSE(control_enabled(kLayoutPaletteWindow, kPalettePasteButton));
    set_cell_defaults(423);
    EXPECT_TRUE(queued(kEditMenu, kEditCopy));
    EXPECT_TRUE(control_enabled(kLayoutPaletteWindow, kPalettePasteButton));
    reset_command_queue();
    set_cell_defaults(424);
    EXPECT_TRUE(queued(kEditMenu, kEditPaste));
    EXPECT_TRUE(control_enabled(kLayoutPaletteWindow, kPaletteUndoButton));
    reset_command_queue();
    set_cell_defaults(425);
    EXPECT_TRUE(queued(kEditMenu, kEditUndo));
    EXPECT_FALSE(control_enabled(kLayoutPaletteWindow, kPaletteUndoButton));

    // Init only on the order tab with the selling window in front.
    reset_command_queue();
    // With the items window in front the press must queue nothing, which shows as g_menuNum still
    // 0 after the reset.
    front(kItemsWindow);
    gAT = kItemsTab;
    set_cell_defaults(426);
    EXPECT_EQ(g_menuNum, 0);
    front(kSellingWindow);
    gAT = kSalesOrderTab;
    set_cell_defaults(426);
    EXPECT_TRUE(queued(kLayoutMenu, kLayoutSaveWindowPositions));
}

TEST_F(Palette, SetAllFieldsAndControlsCopyTheLookWithExclusions) {
    colour(12, kSalesOrderLayer, 500);
    font_at(12, 0, kSalesOrderLayer) = 21;
    font_at(12, 1, kSalesOrderLayer) = 30;
    font_at(40, 1, kSalesOrderLayer) = 9;
    // The value 7 marks cells with a special role, so a cell that Set all passes over can be told
    // from one it wrote. Of these, 76 alone takes the field look and turns to 500.
    for (int c : {74, 75, 76, 77, 78, 79, 100})
        colour(c, kSalesOrderLayer, 7);
    // The third argument chooses the layer, 0 for fields and 1 for controls; the fourth is the
    // cell whose look is copied.
    set_theme_current(kSellingWindow, gAT, 0, 12);
    EXPECT_EQ(color_at(40, 5, kSalesOrderLayer), 505);
    EXPECT_EQ(font_at(40, 0, kSalesOrderLayer), 21);
    EXPECT_EQ(font_at(40, 1, kSalesOrderLayer), 9); // fields keep their size
    EXPECT_EQ(color_at(76, 0, kSalesOrderLayer), 500);
    for (int c : {74, 75, 77, 78, 79, 100})
        EXPECT_EQ(color_at(c, 0, kSalesOrderLayer), 7) << c;
    // One Undo gives the layout back.
    EXPECT_TRUE(menu_item_enabled(kEditMenu, kEditUndo));
    undo_layout_change();
    EXPECT_EQ(color_at(40, 5, kSalesOrderLayer), 0);

    colour(5, kOrderControlsLayer, 800);
    font_at(5, 1, kOrderControlsLayer) = 14;
    font_at(5, 2, kOrderControlsLayer) = 2;
    // Controls follow other rules than fields: size and style are copied too, and cell 78, passed
    // over as a field, takes the colour here while 79 still does not.
    set_theme_current(kSellingWindow, gAT, 1, 5);
    EXPECT_EQ(font_at(40, 1, kOrderControlsLayer), 14);
    EXPECT_EQ(font_at(40, 2, kOrderControlsLayer), 2);
    EXPECT_EQ(color_at(79, 0, kOrderControlsLayer), 0);
    EXPECT_EQ(color_at(78, 0, kOrderControlsLayer), 800);
}

TEST_F(Palette, SetAllWithoutACellDoesNothingAndKeepsTheTabOffTheSellingWindow) {
    const int before = color_at(40, 0, kUndoLayer);
    colour(12, kSalesOrderLayer, 500);
    // Cells that can be clicked run from 1 to 100, so 0 and 101 are the nearest values outside.
    // Neither may serve as a source.
    for (int16_t cell : {0, 101}) {
        set_theme_current(kSellingWindow, gAT, 0, cell);
        EXPECT_EQ(color_at(40, 0, kSalesOrderLayer), 0);
        EXPECT_EQ(color_at(40, 0, kUndoLayer), before);
    }
    // With the contacts window in front its tab stays; with window 1 its last tab comes back.
    front(kContactsWindow);
    gAT = kContactsTab;
    set_theme_current(kContactsWindow, gAT, 0, 12);
    EXPECT_EQ(gAT, kContactsTab);
    front(kSellingWindow);
    // The home tab is not the selling window's own. With window 1 in front, Set all goes back to
    // g_store_window1_tab, which SetUp filled with the sales order tab.
    gAT = kHomeTab;
    set_theme_current(kSellingWindow, gAT, 0, 12);
    EXPECT_EQ(gAT, kSalesOrderTab);
}

TEST_F(Palette, ColourThemeGivesTheStarterLookAndOneUndoTakesItBack) {
    // Cell 40 is an ordinary cell, while 77 and 79 are among those a theme must pass over on one
    // of the layers. Different colours, from 100 and from 200, keep the layers apart.
    for (int c : {40, 77, 79}) {
        colour(c, kSalesOrderLayer, 100);
        colour(c, kOrderControlsLayer, 200);
    }
    font_at(40, 0, kSalesOrderLayer) = 9;
    font_at(40, 1, kSalesOrderLayer) = 30;
    font_at(40, 2, kOrderControlsLayer) = 1;
    // Queued and then run by menu_actions, so the test covers the path of a real menu choice and
    // not just the theme function.
    queue_command(kLayoutMenu, kLayoutChangeColorThemes);
    menu_actions();
    auto look = [](int cell, int layer) {
        std::vector<int> rows;
        for (int row = 0; row < 6; ++row)
            rows.push_back(color_at(cell, row, layer));
        return rows;
    };
    // Fields get white in rows 0-2 over a dark second colour; controls have it the other way
    // round, with white in rows 3-5.
    const std::vector<int> white_on_ink{65535, 65535, 65535, 0x1d1d, 0x2b2b, 0x3636};
    const std::vector<int> button{0x2c2c, 0x5f5f, 0x7f7f, 65535, 65535, 65535};
    EXPECT_EQ(look(40, kSalesOrderLayer), white_on_ink);
    EXPECT_EQ(look(40, kOrderControlsLayer), button);
    EXPECT_EQ(font_at(40, 0, kSalesOrderLayer), kArialFont);
    EXPECT_EQ(font_at(40, 1, kSalesOrderLayer), 30); // sizes and styles stay
    EXPECT_EQ(font_at(40, 2, kOrderControlsLayer), 1);
    EXPECT_EQ(color_at(75, 0, kSalesOrderLayer), 0xe9e9); // the window's own colour
    // The field font cell and the line list keep theirs.
    EXPECT_EQ(color_at(77, 0, kSalesOrderLayer), 100);
    EXPECT_EQ(color_at(79, 0, kOrderControlsLayer), 200);

    EXPECT_TRUE(menu_item_enabled(kEditMenu, kEditUndo));
    // One undo has to cover fields, controls and fonts together, since the theme changed both
    // layers in one step: cell 40 returns to 100, 200 and font 9.
    undo_layout_change();
    EXPECT_EQ(color_at(40, 0, kSalesOrderLayer), 100);
    EXPECT_EQ(color_at(40, 0, kOrderControlsLayer), 200);
    EXPECT_EQ(font_at(40, 0, kSalesOrderLayer), 9);

    // An unknown theme number must leave the layout alone, so the 100 just restored by the undo
    // stays.
    set_theme(kSellingWindow, gAT, 2); // no such theme
    EXPECT_EQ(color_at(40, 0, kSalesOrderLayer), 100);
}

TEST_F(Palette, PaletteButtonsQueueTheirCommands) {
    struct Case {
        int button;
        int16_t menu, item;
    } const cases[] = {
        {4320, kFileMenu, kFileSave},
        {4325, kLayoutMenu, kLayoutViewMode},
        {4324, kDocumentMenu, kDocumentWindowSettings},
    };
    for (const Case& c : cases) {
        // Without the reset, a button that queued nothing could pass on the command of the row
        // before.
        reset_command_queue();
        buttonsLayout(c.button);
        EXPECT_TRUE(queued(c.menu, c.item)) << c.button;
    }
}

TEST_F(Palette, DoneWritesByFrontWindowOnlyWhatItsLayerStandsFor) {
    // Done with the items window writes record 1 of the screen layout file.
    front(kItemsWindow);
    gAT = kItemsTab;
    place(3, kItemsTab, 7, 7, 17, 77);
    // Done saves at once but merely queues the way out of the mode, so the record can be read back
    // before any command has run.
    buttonsLayout(4321);
    EXPECT_TRUE(queued(kLayoutMenu, kLayoutViewMode));
    // Layer 150 serves as a scratch layer: the stored record is read into it, and the live items
    // layer cannot stand in for a missing save.
    get_layout_record(150, kItemsTab, "DB Layout", 0);
    EXPECT_EQ(cell_at(3, 3, 150), 77);

    // The home window whose layer took the customer window's layout writes nothing.
    get_layout_record(kHomeWindow, kContactsTab, "DB Layout", 0);
    front(kHomeWindow);
    gAT = kSalesOrderTab;
    test_clear_asked_dialogs();
    buttonsLayout(4321);
    EXPECT_EQ(gAT, kSalesOrderTab);
    ASSERT_FALSE(test_asked_dialogs().empty());
    EXPECT_EQ(test_asked_dialogs().back().title, "The layout was not saved");
}

TEST_F(Palette, EdgeArrowsMoveTheClickedCellsEdgeOnePoint) {
    // start is the cell's edge before the press and pressed the arrow's new value. The arrow gives
    // a direction, not a position: 3000 against an edge of 60 gives 61, and 1 against 122 gives
    // 121. Row 2 is the bottom edge, row 3 the right.
    struct Case {
        int button;
        int start, pressed;
        int row, expected;
    } const cases[] = {
        {4317, 122, 123, 2, 123}, // bottom up one
        {4317, 122, 1, 2, 121},   // a stale arrow value still moves one point
        {4318, 60, 3000, 3, 61},  // at the arrow's top end
        {4318, 60, 60, 3, 60},    // no change
    };
    for (const Case& c : cases) {
        cell_at(12, c.row, kSalesOrderLayer) = int16_t(c.start);
        set_control_value(kLayoutPaletteWindow, c.button, c.pressed);
        buttonsLayout(c.button);
        EXPECT_EQ(cell_at(12, c.row, kSalesOrderLayer), c.expected) << c.button << " " << c.pressed;
    }
    // No cell 1-100 clicked: nothing moves.
    g_lastcell = 0;
    cell_at(0, 2, kSalesOrderLayer) = 50;
    set_control_value(kLayoutPaletteWindow, 4317, 51);
    buttonsLayout(4317);
    EXPECT_EQ(cell_at(0, 2, kSalesOrderLayer), 50);
}

TEST_F(Palette, SliderRescalesFromTheUndoCopyOfTheLayoutShown) {
    const Rect before = rect(40, kSalesOrderLayer);
    set_control_value(kLayoutPaletteWindow, 4319, 150);
    buttonsLayout(4319);
    EXPECT_GT(rect(40, kSalesOrderLayer).bottom, before.bottom);
    EXPECT_EQ(gAdjustSize, 0);
    EXPECT_TRUE(control_enabled(kLayoutPaletteWindow, kPaletteUndoButton));
    // The slider is a percentage of the undo copy, not of the cells as they stand. Scaled from the
    // live layer, 100 would keep the enlarged layout instead of returning to the first one.
    set_control_value(kLayoutPaletteWindow, 4319, 100);
    buttonsLayout(4319);
    EXPECT_EQ(rect(40, kSalesOrderLayer), before);

    // The undo copy holds another layout (a window switch): a fresh copy is taken first.
    front(kItemsWindow);
    gAT = kItemsTab;
    place(40, kItemsTab, 200, 20, 220, 120);
    // Scaling from the old copy would put the order's cell 40 (140, 10, 150, 60) on the items
    // layer. At 100 percent of a fresh copy the cell stays exactly where it was placed.
    set_control_value(kLayoutPaletteWindow, 4319, 100);
    buttonsLayout(4319);
    EXPECT_EQ(rect(40, kItemsTab), make_rect(200, 20, 220, 120));
}

// Goes into a palette field and types over its text, as a person does.
void type_into(int field, const std::string& text) {
    // The focus has to come first, since the keys go to the focused field; with its whole text
    // selected, the first character replaces the old value.
    set_keyboard_focus(kLayoutPaletteWindow, field);
    select_control_text(kLayoutPaletteWindow, field);
    for (char ch : text)
        test_press_key(kLayoutPaletteWindow, ch);
}

void type_coordinates(const char* t, const char* l, const char* b, const char* r) {
    type_into(4302, t);
    type_into(4304, l);
    type_into(4307, b);
    type_into(4308, r);
    // Key 9 is Tab. It leaves the last field, as the first three are left when the focus moves on.
    test_press_key(kLayoutPaletteWindow, 9);
}

TEST_F(Palette, TypedCoordinatesGoToTheClickedCellOnly) {
    // Keys reach the shell's routing first, as in the program.
    set_event_vector([] { DoMacEvent(); });
    install_event_filter();
    // Takes the event routing off again when the test ends, by whatever way, so later tests do not
    // run with it.
    struct Off {
        ~Off() { set_event_vector(nullptr); }
    } off;
    g_toolbar_top = 30;
    type_coordinates("150", "20", "170", "220");
    // Typed tops and bottoms count from below the toolbar, so 30 is added to them: 150 becomes 180
    // and 170 becomes 200. Left and right are taken as typed.
    EXPECT_EQ(rect(12, kSalesOrderLayer), make_rect(180, 20, 200, 220));
    // The two size fields follow the new rectangle: height 200 - 180 = 20 and width 220 - 20 =
    // 200, padded to four characters.
    EXPECT_EQ(control_text(kLayoutPaletteWindow, 4309), "  20");
    EXPECT_EQ(control_text(kLayoutPaletteWindow, 4310), " 200");
    EXPECT_EQ(g_change_field_size, 1);

    // A bottom above the top and a right left of the left keep their edges.
    type_coordinates("100", "300", "90", "250");
    // Top 100 + 30 = 130 and left 300 are taken. Bottom 90 is above the typed top and right 250 is
    // left of 300, so the old 200 and 220 stay.
    EXPECT_EQ(rect(12, kSalesOrderLayer), make_rect(130, 300, 200, 220));

    // A clicked control button takes them on the control layer.
    g_controlrect_clicked = 1;
    type_coordinates("10", "10", "40", "90");
    EXPECT_EQ(rect(12, kOrderControlsLayer), make_rect(40, 10, 70, 90));
    EXPECT_EQ(rect(12, kSalesOrderLayer), make_rect(130, 300, 200, 220));

    // No clicked cell: nothing changes, cell 0 neither.
    g_controlrect_clicked = 0;
    // Cleared first, because the earlier typing set it to 1; it must still be 0 after typing with
    // no valid cell.
    g_change_field_size = 0;
    for (int16_t cell : {0, 101}) {
        g_lastcell = cell;
        const Rect zero = rect(0, kSalesOrderLayer);
        type_coordinates("5", "5", "50", "50");
        EXPECT_EQ(rect(0, kSalesOrderLayer), zero) << cell;
        EXPECT_EQ(g_change_field_size, 0) << cell;
    }
    EXPECT_EQ(rect(12, kSalesOrderLayer), make_rect(130, 300, 200, 220));
}

TEST_F(Palette, LayoutSizeWindowOpensWithItsSlider) {
    LayoutEditor();
    ASSERT_TRUE(window_exists(kLayoutScaleWindow));
    EXPECT_EQ(window_title(kLayoutScaleWindow), "Layout Size");
    EXPECT_EQ(window_state(kLayoutScaleWindow), 1);
    EXPECT_EQ(control_value(kLayoutScaleWindow, kLayoutSizeSlider), 100);
    // The range ends at 200 and the slider starts at 100, the layout's present size.
    EXPECT_EQ(control_maximum(kLayoutScaleWindow, kLayoutSizeSlider), 200);
    const Rect before = rect(40, kSalesOrderLayer);
    set_control_value(kLayoutScaleWindow, kLayoutSizeSlider, 200);
    // handlebuttons is the shell's general button entry, so this also checks that the slider of
    // this window is routed to the rescaling.
    handlebuttons(kLayoutSizeSlider);
    EXPECT_EQ(gAdjustSize, 1); // stays until the window closes or the mode ends
    EXPECT_GT(rect(40, kSalesOrderLayer).top, before.top);
}

} // namespace
