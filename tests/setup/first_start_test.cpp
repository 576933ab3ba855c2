// A new shop's first start, through the real start-up and main loop with a person's input: the
// company-setup sheet, Setup, the preferences window, the name typed, Return; the next start asks
// nothing.
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/preference_numbers.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/dialogs.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "setup/preferences_window.h"
#include "setup/setup_fixture.h"
#include "storage/preferences.h"
#include "support/program_start.h"

namespace {

// Runs the whole program start-up on a database and answers what it asks as a person would.
// start() resets the windows and starts the program, so a test can call it twice to stand for two
// launches over the same stored data. sheet_asked() searches the dialogs recorded so far, and the
// tests then check both the program's globals and the stored Preferences list.
class FirstStart : public SetupTest {
protected:
    // The start-up of the program up to its main loop, then passes until it rests.
    void start() {
        // Both the platform's windows and the program's own open flags are reset, so that a second
        // start() in one test does not find windows of the first.
        for (int n : platform::window_order())
            platform::close_window(n);
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
        // A fatal failure here returns from start() alone; the calling test carries on with its
        // next statement.
        ASSERT_NO_FATAL_FAILURE(start_program_on_found_database());
        settle(20);
        platform::test_pump_events();
        settle(20);
    }
    bool sheet_asked() {
        for (const auto& d : platform::test_asked_dialogs())
            if (d.kind == "sheet" && d.title == "Company Setup is Required") return true;
        return false;
    }
};

TEST_F(FirstStart, SetupTheCompanyAndTheNextStartAsksNothing) {
    start();
    ASSERT_TRUE(sheet_asked());
    // The sheet is already up, so the answer pushed now is taken during the settle that follows.
    platform::test_push_button_answer(platform::kAlertDefault); // "Setup"
    settle();
    ASSERT_EQ(window_state(kPreferencesWindow), 1);
    EXPECT_EQ(platform::front_window(), kPreferencesWindow);
    EXPECT_FALSE(platform::control_enabled(kPreferencesWindow, kPrefsClose));
    EXPECT_EQ(platform::keyboard_focus(kPreferencesWindow), kPrefCompanyName);

    platform::test_type_text(kPreferencesWindow, "Corner Cafe");
    platform::test_pump_events();
    press(kPreferencesWindow, 13); // Return: Update
    EXPECT_EQ(window_state(kPreferencesWindow), 0);
    EXPECT_EQ(gCompanySetup, 0);
    EXPECT_EQ(entry(kDefaultFolder, "Preferences", kPrefCompanyName), "Corner Cafe");

    // The record of dialogs keeps growing until it is cleared; the sheet of the first start would
    // otherwise make sheet_asked() true again.
    platform::test_clear_asked_dialogs();
    start();
    EXPECT_FALSE(sheet_asked());
    EXPECT_EQ(g_prefstring_A[kPrefCompanyName], "Corner Cafe");
}

TEST_F(FirstStart, ReturnInAMessageFieldTypesALineBreak) {
    write_list(kDefaultFolder, "Preferences", {{10, "Corner Cafe"}});
    start();
    BuildwPreferences();
    platform::test_click_tab(kPreferencesWindow, kPrefsTabs, 5);
    type_into(kPreferencesWindow, kPrefReceiptMessage1, "Thank you");
    press(kPreferencesWindow, 13);
    platform::test_type_text(kPreferencesWindow, "Come again");
    platform::test_pump_events();
    EXPECT_EQ(window_state(kPreferencesWindow), 1) << "Return did not save";
    click(kPreferencesWindow, kPrefsUpdate);
    settle();
    // Return is stored as a single carriage return: 9 characters, the break, then 10 more, 20 in
    // all.
    EXPECT_EQ(entry(kDefaultFolder, "Preferences", kPrefReceiptMessage1), "Thank you\rCome again");
}

TEST_F(FirstStart, WithSecurityOnSetupAsksForAuthorisationFirst) {
    write_list(kDefaultFolder, "Preferences", {{kPrefSecurity, " 1"}});
    start();
    ASSERT_TRUE(sheet_asked());
    platform::test_push_button_answer(platform::kAlertDefault);
    settle();
    // The same answer that opens Setup in the first test leaves the preferences window shut here
    // and brings up the authorisation window instead.
    EXPECT_EQ(window_state(kPreferencesWindow), 0);
    EXPECT_EQ(g_authentication_level, 6);
    EXPECT_EQ(window_state(kAuthorisationWindow), 1);
}

} // namespace
