// Pictures of the set-up windows as a person sees them: saved as PNG files into the folder named
// by LORVIK_SHOT_DIR (nothing is saved without it), for looking at under a real display.
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/controls_common.h"
#include "platform/font_panel.h"
#include "platform/print.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "setup/help_documents.h"
#include "setup/list_window_settings.h"
#include "setup/preferences_window.h"
#include "setup/printer_window.h"
#include "setup/setup_fixture.h"
#include "setup/window_settings.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "support/screenshots.h"

#include <cstdlib>

namespace {

using Screenshots = SetupTest;

TEST_F(Screenshots, PreferencesTabs) {
    // The entries are saved before the window is built, so that the pictures show filled fields.
    write_list(5, "Preferences", {{10, "Corner Cafe"}, {11, "1 High Street"}});
    BuildwPreferences();
    // One window serves all six pictures; each pass clicks the next tab and saves under that tab's
    // number.
    for (int pane = 1; pane <= 6; ++pane) {
        platform::test_click_tab(kPreferencesWindow, kPrefsTabs, pane);
        shoot(kPreferencesWindow, "window6-tab" + std::to_string(pane) + ".png");
    }
}

TEST_F(Screenshots, HelpAndADocument) {
    LocalHelp();
    shoot(kHelpInfoWindow, "window161-help.png");
    gAT = kItemsTab;
    // The item's first field and the file name below must agree: the document is kept under the
    // item's code, here "A100".
    set_field_cell(1, kItemsTab, "A100");
    write_text_file(path_of(11, "A100.rtf"),
                    "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs28\\b Storage\\b0\\par "
                    "Keep the beans dry and away from the light.\\par}");
    // Depends on the tab, the field and the file set up above, so it has to come after all three.
    // In the RTF, size 28 counts half points, which makes 14 point text.
    text_document_command();
    shoot(kItemDocumentWindow, "window173-document.png");
}

TEST_F(Screenshots, WindowSettings) {
    platform::create_window(2, platform::WindowKind::Document,
                            platform::make_rect(100, 100, 500, 700), "Items");
    // The settings window describes the window in front, so that window has to be selected before
    // the call.
    platform::select_window(2);
    print_attributes();
    shoot(kWindowSettingsWindow, "window34-settings.png");
}

TEST_F(Screenshots, ListWindowSettingsAndTheFontPanel) {
    platform::create_window(kReportWindow, platform::WindowKind::Document,
                            platform::make_rect(100, 100, 500, 800), "Report");
    platform::select_window(kReportWindow);
    // The list settings work on this window's cells, so it is named as the active list before the
    // colours are filled in and the settings are opened.
    g_activelistwindow = kReportWindow;
    // Cell, red, green, blue of each background.
    const int colours[][4] = {{75, 60000, 60000, 60000}, {79, 40000, 40000, 40000},
                              {78, 50000, 65535, 50000}, {76, 20000, 20000, 40000},
                              {77, 65535, 65535, 60000}, {80, 58000, 58000, 65535},
                              {74, 10000, 20000, 40000}};
    // The first number picks the cell and the next three go to rows 0, 1 and 2. Cell 78, for
    // example, gets 50000, 65535 and 50000, a light green on the 0 to 65535 scale.
    for (const auto& c : colours)
        for (int row = 0; row < 3; ++row)
            color_at(c[0], row, kReportWindow) = c[row + 1];
    print_list_attributes();
    shoot(kListSettingsWindow, "window56-list-settings.png");
    // Both font cells are filled before control 323 is handled, so the panel starts from known
    // values.
    font_at(77, 0, kReportWindow) = int16_t(platform::kArialFont);
    font_at(77, 1, kReportWindow) = 14;
    set_listwindow_defaults(323);
    platform::test_pump_events(50);
    const char* dir = std::getenv("LORVIK_SHOT_DIR");
    // A variable that is set but empty counts as unset; otherwise the picture's path would begin
    // at the root of the disk.
    if (dir && *dir) {
        EXPECT_TRUE(platform::test_save_font_panel_png(std::string(dir) + "/font-panel.png"));
    }
    // Hidden whether or not a picture was saved, so the panel is not left on the screen for the
    // next test.
    platform::font_panel_hide();
}

TEST_F(Screenshots, AssignPrinters) {
    platform::test_set_printers({"Front Counter Receipt", "Office Laser", "Kitchen"},
                                "Office Laser");
    // The second argument 1 asks for all five printers, which gives the fullest picture.
    MyPrintersSetupDialog(0, 1);
    shoot(kAssignPrintersWindow, "window99-assign-printers.png");
    // This group uses the plain set-up fixture, whose TearDown leaves the printer list alone, so
    // the test restores it itself.
    platform::test_use_real_printers();
}

} // namespace
