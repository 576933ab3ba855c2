// The window settings window 34: what its wells show and what its controls change in the cell
// tables of the window in front, driven by a person's clicks.
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "setup/setup_fixture.h"
#include "setup/window_settings.h"
#include "storage/cell_tables.h"

namespace {

constexpr int W = kWindowSettingsWindow;
// Colour parts run from 0 to 65535, so this is full red with no green or blue.
const platform::RGBColor kRed{65535, 0, 0};

// The helpers keep a fixed order: front() chooses the window to be described, open() builds the
// settings for it, and the tests then read the cell tables to see what a click changed.
class WindowSettings : public SetupTest {
protected:
    // A window of that number in front, as the record windows are.
    void front(int window) {
        // Creates the window only the first time, so a test can bring the same number to the front
        // again.
        if (!platform::window_exists(window))
            platform::create_window(window, platform::WindowKind::Document,
                                    platform::make_rect(100, 100, 500, 700), "W");
        platform::select_window(window);
        // The program looks at its own marks as well as at the platform's windows, so both must
        // say that the window is open.
        g_windowopen_A[window] = kWindowOpen;
    }
    void open() {
        print_attributes();
        platform::test_pump_events();
    }
    // Rows 0, 1 and 2 of a colour cell hold red, green and blue. The layer says whose cell it is.
    platform::RGBColor background(int cell, int layer) {
        return {uint16_t(color_at(cell, 0, layer)), uint16_t(color_at(cell, 1, layer)),
                uint16_t(color_at(cell, 2, layer))};
    }
    // A person's click in the upper (up) or lower (down) half of little arrows.
    void arrow(int control, bool up) {
        const platform::Rect r = platform::control_bounds(W, control);
        // Aims 3 inside the top or bottom edge, well within one half, because a click in the
        // middle could count as either direction.
        platform::test_click(W, (r.left + r.right) / 2, up ? r.top + 3 : r.bottom - 3);
        settle();
    }
};

TEST_F(WindowSettings, TheListWellShowsAndChangesTheFrontWindowsLayer) {
    struct Case {
        int window;
        int layer;
    };
    // Window and layer numbers differ: window 2 uses layer 1 and window 4 uses layer 5, while
    // window 19 uses its own number.
    for (const Case c : {Case{2, 1}, Case{4, 5}, Case{18, 8}, Case{19, 19}}) {
        SCOPED_TRACE(c.window);
        // Starts from a red of 1000, so the 65535 found afterwards must come from the click.
        color_at(73, 0, c.layer) = 1000;
        front(c.window);
        open();
        // The picker's answer has to be waiting before the click, since the click opens the
        // picker.
        platform::test_push_color_answer(true, kRed);
        click(W, 312);
        EXPECT_EQ(background(73, c.layer).red, 65535);
        EXPECT_EQ(background(73, c.layer).green, 0);
    }
}

TEST_F(WindowSettings, TheWindowColourGoesIntoTheWindowsRecordExceptForWindow1) {
    front(2);
    open();
    platform::test_push_color_answer(true, kRed);
    click(W, 314);
    EXPECT_EQ(background(75, 1).red, 65535);
    // Besides cell 75 of the window's layer, the colour goes into layer 0 at the cell numbered
    // like the window: cell 2 for window 2.
    EXPECT_EQ(background(2, 0).red, 65535);
    EXPECT_EQ(background(2, 0).blue, 0);

    color_at(1, 0, 0) = 7;
    // The settings window is not opened again. Its controls follow whichever window is in front
    // when they are used, so this click goes to layer 3, the layer of window 1.
    front(1);
    platform::test_push_color_answer(true, kRed);
    click(W, 314);
    EXPECT_EQ(background(75, 3).red, 65535);
    // The 7 put there beforehand must survive, because window 1 has no colour record of its own to
    // update.
    EXPECT_EQ(color_at(1, 0, 0), 7);
}

TEST_F(WindowSettings, NoClickedCellOpensNoColourPicker) {
    front(2);
    // Zero means that no cell has been clicked, so these two wells have nothing to change and must
    // not ask for a colour.
    g_lastcell = 0;
    open();
    platform::test_clear_asked_dialogs();
    click(W, 317);
    click(W, 318);
    EXPECT_TRUE(platform::test_asked_dialogs().empty());
}

TEST_F(WindowSettings, OpacitiesFollowAtOnceAndAreStored) {
    front(2);
    platform::create_window(kKeyboardWindow, platform::WindowKind::Document,
                            platform::make_rect(0, 0, 100, 100), "K");
    // Row 3 of a window's colour record holds its opacity in percent. The control shows it as it
    // is, and the platform takes a fraction: 40 becomes 0.4.
    color_at(39, 3, 0) = 90;
    open();
    EXPECT_EQ(platform::control_value(W, 346), 90);
    platform::set_control_value(W, 346, 40);
    // The handler is called directly after the value is set, in place of dragging the control.
    set_window_defaults(346);
    EXPECT_EQ(color_at(39, 3, 0), 40);
    EXPECT_DOUBLE_EQ(platform::window_opacity(kKeyboardWindow), 0.4);
}

TEST_F(WindowSettings, TheSelectedFieldsWidthShowsInThePalette) {
    front(2);
    platform::create_window(kLayoutPaletteWindow, platform::WindowKind::FloatingPalette,
                            platform::make_rect(0, 0, 200, 200), "Layout");
    for (int field : {4307, 4308, 4309, 4310})
        platform::create_control(kLayoutPaletteWindow, field, platform::ControlKind::EditText,
                                 platform::make_rect(0, 0, 10, 10));
    // The palette's fields are refreshed only as part of an open window, so it needs its mark as
    // well as its controls.
    g_windowopen_A[kLayoutPaletteWindow] = kWindowOpen;
    g_lastcell = 12;
    // Row 1 is the field's left edge and row 3 its right. A width of 250 from a left edge of 30
    // puts the right edge at 280, and the palette shows both numbers.
    cell_at(12, 1, 1) = 30;
    cell_at(12, 0, 1) = 100;
    open();
    platform::set_control_value(W, 344, 250);
    set_window_defaults(344);
    EXPECT_EQ(cell_at(12, 3, 1), 280);
    EXPECT_EQ(platform::control_text(kLayoutPaletteWindow, 4310), "250");
    EXPECT_EQ(platform::control_text(kLayoutPaletteWindow, 4308), "280");
}

TEST_F(WindowSettings, TheRowArrowsStartInsideTheirRangeAndStepTheRowHeight) {
    struct Case {
        int height;
        int shown;
    };
    for (const Case c : {Case{4, 9}, Case{20, 20}, Case{120, 96}}) {
        SCOPED_TRACE(c.height);
        // Closed in every pass, so that open() builds the control anew and works out its start
        // value from the height just set.
        platform::close_window(W);
        g_windowopen_A[W] = 0;
        gAT = 1;
        cell_at(80, 0, 1) = 50;
        // The row height is the difference between rows 2 and 0. With 50 and 54 it is 4, which the
        // control raises to 9; 120 is lowered to 96.
        cell_at(80, 2, 1) = int16_t(50 + c.height);
        front(2);
        open();
        EXPECT_EQ(platform::control_value(W, 350), c.shown);
    }
    // 96 is the highest; down twice from there.
    arrow(350, true);
    // The control already stood at its top, so the click up leaves it at 96, but it writes that
    // value and so shortens the row from 120. Two clicks down then give 94.
    EXPECT_EQ(cell_at(80, 2, 1) - cell_at(80, 0, 1), 96);
    arrow(350, false);
    arrow(350, false);
    EXPECT_EQ(cell_at(80, 2, 1) - cell_at(80, 0, 1), 94);
}

TEST_F(WindowSettings, LabelsAndStartValues) {
    // The label of control 311 depends on the window in front when the settings are built, so the
    // second half closes the window and opens it again over window 2.
    front(kHomeWindow);
    open();
    EXPECT_EQ(platform::window_title(W), "Window Settings");
    EXPECT_EQ(platform::control_text(W, 311), "Category TK");
    EXPECT_EQ(platform::control_value(W, 349), 100);
    EXPECT_EQ(platform::control_value(W, 332), 12);
    EXPECT_EQ(platform::control_value(W, 343), 15);
    EXPECT_FALSE(platform::control_visible(W, 323));
    platform::close_window(W);
    g_windowopen_A[W] = 0;
    front(2);
    open();
    EXPECT_EQ(platform::control_text(W, 311), "Shadow Color");
}

} // namespace
