// The list window settings window 56: what its wells show and what a person's clicks change in
// the cells of the list window in front, and its header-font button with the font panel.
#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "platform/controls.h"
#include "platform/font_panel.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/unbuilt.h"
#include "platform/windows.h"
#include "setup/list_window_settings.h"
#include "setup/setup_fixture.h"
#include "shell/commands.h"
#include "storage/cell_tables.h"

#include <array>

namespace {

// Drives the list window settings window through simulated clicks and reads the results back from
// the colour and font tables. A test brings a list window to the front, opens the settings over
// it, queues the colour picker's answer, clicks a well and then inspects the cells. The tables are
// addressed by cell, row and layer, the layer being the list window's own number. Rows 0-2 of a
// colour cell hold the red, green and blue of its background, rows 3-5 those of its text. The
// front window and g_activelistwindow are shared state, so front() has to run before open().
constexpr int W = kListSettingsWindow;
const platform::RGBColor kTeal{0, 32768, 32768};

class ListWindowSettings : public SetupTest {
protected:
    // Creates the window on first use and reuses it afterwards, so a test can switch between list
    // windows. Selecting it is not enough: its open flag and g_activelistwindow are set by hand as
    // well.
    void front(int window) {
        if (!platform::window_exists(window))
            platform::create_window(window, platform::WindowKind::Document,
                                    platform::make_rect(100, 100, 500, 700), "Report");
        platform::select_window(window);
        g_windowopen_A[window] = kWindowOpen;
        g_activelistwindow = int16_t(window);
    }
    // Events are pumped so that the window has settled before a test clicks in it or reads its
    // wells.
    void open() {
        print_list_attributes();
        platform::test_pump_events();
    }
    // Rows 0-5 of a cell's colours.
    std::array<int, 6> colours(int cell, int layer) {
        std::array<int, 6> c{};
        for (int row = 0; row < 6; ++row)
            c[size_t(row)] = color_at(cell, row, layer);
        return c;
    }
};

TEST_F(ListWindowSettings, EachWellSetsItsOwnColourOfTheReportLayer) {
    struct Case {
        int well;
        int cell;
        bool text;
        const char* what;
    };
    // Wells can share a cell and differ only in the text flag: 315 and 316 both use cell 74, 314
    // and 319 cell 75, 312 and 325 cell 79. A mix-up of the two halves therefore shows as a wrong
    // row.
    const Case cases[] = {
        {314, 75, false, "Window color"}, {312, 79, false, "Grid Lines"},
        {313, 78, false, "Matches"},      {319, 75, true, "No match"},
        {324, 76, false, "Header Back"},  {325, 79, true, "Header Text"},
        {317, 77, false, "Line color 1"}, {318, 80, false, "Line color 2"},
        {315, 74, false, "Back Color"},   {316, 74, true, "Text Color"},
    };
    front(kReportWindow);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cells 74 to 80 are refilled for every case with 1000 to 1005, values teal does not
        // contain, so a write to a wrong cell or row stands out.
        for (int cell = 74; cell <= 80; ++cell)
            for (int row = 0; row < 6; ++row)
                color_at(cell, row, kReportWindow) = 1000 + row;
        // The answer has to be queued before the click, because the click is what asks for the
        // colour.
        platform::test_push_color_answer(true, kTeal);
        click(W, c.well);
        const int first = c.text ? 3 : 0;
        for (int cell = 74; cell <= 80; ++cell) {
            const std::array<int, 6> got = colours(cell, kReportWindow);
            for (int row = 0; row < 6; ++row) {
                const bool chosen = cell == c.cell && row >= first && row < first + 3;
                // Teal is 0, 32768, 32768. For well 325 the chosen rows are 3 to 5 of cell 79: row
                // 3 gives 3 % 3 = 0 and so wants 0, rows 4 and 5 want 32768. Unchosen rows keep
                // their filler.
                const int want = chosen ? (row % 3 == 0 ? 0 : 32768) : 1000 + row;
                EXPECT_EQ(got[size_t(row)], want) << "cell " << cell << " row " << row;
            }
        }
        // The well shows the colour it set.
        platform::RGBColor shown;
        ASSERT_TRUE(platform::image_well_color(W, c.well, shown));
        EXPECT_EQ(shown, kTeal);
    }
}

TEST_F(ListWindowSettings, TheListWindow20ChangesItsOwnLayer) {
    front(kListWindow);
    // A marker in the report's layer of the same cell, which shows whether the click on the other
    // list window leaks into it.
    color_at(77, 0, kReportWindow) = 5;
    open();
    platform::test_reset_unbuilt();
    platform::test_push_color_answer(true, kTeal);
    g_print_layout = 0; // the report view's layout marks it 4
    click(W, 317);
    EXPECT_EQ(color_at(77, 1, kListWindow), 32768);
    EXPECT_EQ(color_at(77, 0, kReportWindow), 5);
    // Only the report view is laid out and drawn again here.
    EXPECT_EQ(g_print_layout, 0);
    // The settings window stays open while the front list window changes, so the second click must
    // follow the list window active at that moment and not the one it was opened over.
    front(kReportWindow);
    platform::test_push_color_answer(true, kTeal);
    click(W, 317);
    EXPECT_EQ(g_print_layout, 4);
}

TEST_F(ListWindowSettings, ACancelledColourChangesNothing) {
    front(kReportWindow);
    color_at(80, 0, kReportWindow) = 123;
    open();
    platform::test_push_color_answer(false);
    click(W, 318);
    EXPECT_EQ(color_at(80, 0, kReportWindow), 123);
}

TEST_F(ListWindowSettings, TheWellsOpenShowingTheLayersColours) {
    // Cell 77 gets a red background and cell 79 a magenta text over a black background. Well 325
    // would show black if it read rows 0-2 instead of 3-5.
    for (int row = 0; row < 6; ++row) {
        color_at(77, row, kReportWindow) = row == 0 ? 65535 : 0;
        color_at(79, row, kReportWindow) = row == 3 || row == 5 ? 65535 : 0;
    }
    front(kReportWindow);
    open();
    EXPECT_EQ(platform::window_title(W), "List Window Settings");
    const platform::Rect b = platform::window_bounds(W);
    EXPECT_EQ(b.width(), 710);
    EXPECT_EQ(b.height(), 84);
    EXPECT_EQ(platform::control_text(W, 328), "Hdr Font");
    platform::RGBColor c;
    ASSERT_TRUE(platform::image_well_color(W, 317, c));
    EXPECT_EQ(c, (platform::RGBColor{65535, 0, 0}));
    ASSERT_TRUE(platform::image_well_color(W, 325, c));
    EXPECT_EQ(c, (platform::RGBColor{65535, 0, 65535}));
}

TEST_F(ListWindowSettings, TheHeaderFontButtonPointsThePanelAtCell77) {
    front(kReportWindow);
    // Rows 0, 1 and 2 of a font cell are the font, its size and its style.
    font_at(77, 0, kReportWindow) = int16_t(platform::kArialFont);
    font_at(77, 1, kReportWindow) = 14;
    font_at(77, 2, kReportWindow) = int16_t(platform::kBold);
    // The panel starts on a different font and size, so the match below can only come from the
    // click. It is already showing too, which checks that the button does not toggle it away.
    platform::font_panel_set_selection({platform::kSystemFont, 9, 0});
    platform::font_panel_show();
    open();
    click(W, 323);
    EXPECT_TRUE(platform::font_panel_visible());
    EXPECT_EQ(platform::font_panel_selection(),
              (platform::FontSelection{platform::kArialFont, 14, platform::kBold}));
    EXPECT_EQ(g_lastcell, 77);
    EXPECT_EQ(platform::menu_item_title(kDocumentMenu, kDocumentShowFonts), "Hide Font Panel");
    platform::font_panel_hide();
}

TEST_F(ListWindowSettings, TheDocumentMenuOpensItOverTheListWindowOnly) {
    front(kReportWindow);
    document_menu_command(kDocumentWindowSettings);
    EXPECT_TRUE(platform::window_exists(W));
    EXPECT_EQ(window_state(W), kWindowOpen);
    // The first window and its open flag are cleared, or the last check would find the window left
    // by the first command.
    platform::close_window(W);
    g_windowopen_A[W] = 0;
    front(kPreferencesWindow);
    // front() has just put the preferences window's number here. Restoring the report leaves the
    // window in front as the only reason for the command to be refused.
    g_activelistwindow = kReportWindow;
    document_menu_command(kDocumentWindowSettings);
    EXPECT_FALSE(platform::window_exists(W));
}

} // namespace
