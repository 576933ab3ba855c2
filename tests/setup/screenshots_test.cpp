// Pictures of the set-up windows as a person sees them: saved as PNG files into the folder named
// by LORVIK_SHOT_DIR (nothing is saved without it), for looking at under a real display.
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/controls_common.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "setup/help_documents.h"
#include "setup/preferences_window.h"
#include "setup/setup_fixture.h"
#include "setup/window_settings.h"
#include "storage/field_grid.h"

#include <cstdlib>

namespace {

class Screenshots : public SetupTest {
protected:
    void shoot(int window, const std::string& name) {
        platform::test_pump_events(50);
        ASSERT_TRUE(platform::window_exists(window)) << name;
        const char* dir = std::getenv("LORVIK_SHOT_DIR");
        if (dir && *dir) {
            EXPECT_TRUE(platform::test_save_window_png(window, std::string(dir) + "/" + name));
        }
    }
};

TEST_F(Screenshots, PreferencesTabs) {
    write_list(5, "Preferences", {{10, "Corner Cafe"}, {11, "1 High Street"}});
    BuildwPreferences();
    for (int pane = 1; pane <= 6; ++pane) {
        platform::test_click_tab(kPreferencesWindow, kPrefsTabs, pane);
        shoot(kPreferencesWindow, "window6-tab" + std::to_string(pane) + ".png");
    }
}

TEST_F(Screenshots, HelpAndADocument) {
    LocalHelp();
    shoot(kHelpInfoWindow, "window161-help.png");
    gAT = kItemsTab;
    set_field_cell(1, kItemsTab, "A100");
    write_text_file(path_of(11, "A100.rtf"),
                    "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs28\\b Storage\\b0\\par "
                    "Keep the beans dry and away from the light.\\par}");
    text_document_command();
    shoot(kItemDocumentWindow, "window173-document.png");
}

TEST_F(Screenshots, WindowSettings) {
    platform::create_window(2, platform::WindowKind::Document,
                            platform::make_rect(100, 100, 500, 700), "Items");
    platform::select_window(2);
    print_attributes();
    shoot(kWindowSettingsWindow, "window34-settings.png");
}

} // namespace
