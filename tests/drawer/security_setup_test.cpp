// Security Setup (window 60) and edit mode: what OK and Cancel leave in "Preferences" and in
// memory, and the grants that leaving edit mode ends.
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/drawer_fixture.h"
#include "drawer/edit_mode.h"
#include "drawer/security_setup.h"
#include "platform/controls.h"
#include "platform/crypto.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/main_loop.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <filesystem>

namespace {

// Each test starts from a "Preferences" list with six known password hashes and the switches off,
// and compares the file afterwards with before_. The window is driven by control number, as a user
// would drive it.
class SecuritySetup : public DrawerTest {
protected:
    // Reads 183 entries so that index 182, the last one checked, exists. Vector indexes are one
    // below entry numbers: entry 10 is index 9.
    std::vector<std::string> prefs() { return list_entries(kDefaultFolder, "Preferences", 183); }
    void SetUp() override {
        DrawerTest::SetUp();
        std::vector<std::string> e(183, "");
        e[9] = "Corner Shop";
        const char* plain[] = {"master", "admin", "mgr", "clerk", "trainee", "restr"};
        // The roles land at indexes 90 to 95 in this order, so the manager's hash is at 92 and the
        // clerk's at 93. The tests below rely on that order.
        for (int i = 0; i < 6; ++i)
            e[size_t(90 + i)] = platform::password_hash(plain[i]);
        // Numbers are stored as text with a leading space, which is why the checks below compare
        // with " 1" and not "1".
        e[96] = " 0";
        e[97] = " 0";
        e[182] = " 0";
        write_list(kDefaultFolder, "Preferences", e);
        // Read back from the file instead of copied from e, so later comparisons are between two
        // results of the same reader.
        before_ = prefs();
    }
    // Another station changes entry 10 while window 60 is open.
    void other_station_writes() {
        // The whole list is read and written again with one entry altered, so any other difference
        // found later comes from window 60.
        auto e = prefs();
        e[9] = "Changed elsewhere";
        write_list(kDefaultFolder, "Preferences", e);
    }
    // Looks for the exact bytes of the text in the regular files under home, at any depth. It
    // finds a password left in clear, not one stored in some other form.
    bool anywhere_on_disk(const std::string& secret) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            if (!entry.is_regular_file()) continue;
            if (read_text_file(entry.path().string()).find(secret) != std::string::npos)
                return true;
        }
        return false;
    }
    std::vector<std::string> before_;
};

TEST_F(SecuritySetup, OkChangesOnlyItsEntriesAndStoresHashes) {
    BuildPasswordWnd();
    for (int field : {6004, 6013, 6014, 6015})
        EXPECT_EQ(platform::control_text(kPasswordWindow, field), "") << "fields open empty";
    // This must happen between opening the window and OK. If OK wrote back a copy of the list
    // taken at opening, index 9 would return to "Corner Shop" and the check below would fail.
    other_station_writes();
    click(kPasswordWindow, 6003); // enable password security
    EXPECT_EQ(g_security_enabled, 1) << "at once";
    click(kPasswordWindow, 6021); // log database edits
    type_into(kPasswordWindow, 6014, "new-manager");
    type_into(kPasswordWindow, 6015, "x");
    // Key 8 is backspace. Typing and then erasing makes this field differ from one never touched:
    // the clerk's entry becomes empty, while the untouched master and admin fields keep their
    // hashes.
    platform::test_press_key(kPasswordWindow, 8); // emptied again: the clerk password goes
    platform::test_pump_events();
    click(kPasswordWindow, 6000);

    const auto after = prefs();
    EXPECT_EQ(after[9], "Changed elsewhere");
    EXPECT_EQ(after[96], " 1");
    EXPECT_EQ(after[97], " 0");
    EXPECT_EQ(after[182], " 1");
    EXPECT_EQ(after[90], before_[90]) << "untouched: the master's hash";
    EXPECT_EQ(after[91], before_[91]);
    // The new entry is tested by verifying the plain password against it, since the file holds a
    // hash and not the typed text.
    EXPECT_TRUE(platform::password_verify(after[92], "new-manager"));
    EXPECT_EQ(after[93], "") << "an emptied field removes the password";
    EXPECT_EQ(after[94], before_[94]);
    EXPECT_EQ(after[95], before_[95]);
    // The copy in memory has to follow the file, so the new password counts without a restart.
    EXPECT_TRUE(role_password_matches(g_manager_pw, "new-manager"));
    EXPECT_EQ(g_pref_A[kPrefLogDatabaseEdits], 1);
    EXPECT_EQ(window_state(kPasswordWindow), 0);
    // Choosing a new manager password does not authenticate the person who typed it.
    EXPECT_EQ(g_authenticated, 0);
    EXPECT_FALSE(anywhere_on_disk("new-manager"));
}

TEST_F(SecuritySetup, CancelPutsTheSwitchesBackAndWritesNothing) {
    BuildPasswordWnd();
    click(kPasswordWindow, 6003);
    click(kPasswordWindow, 6018);
    EXPECT_EQ(g_security_enabled, 1);
    EXPECT_EQ(g_LMsecurity_enabled, 1);
    type_into(kPasswordWindow, 6013, "not-saved");
    // Key 27 is Escape, which takes the Cancel path. The two switches already changed memory when
    // clicked, so cancelling has to restore them as well as leave the file alone.
    press(kPasswordWindow, 27);
    EXPECT_EQ(g_security_enabled, 0);
    EXPECT_EQ(g_LMsecurity_enabled, 0);
    EXPECT_EQ(prefs(), before_);
    EXPECT_EQ(window_state(kPasswordWindow), 0);
}

TEST_F(SecuritySetup, AnOldPasswordFormInTheFileIsNotWrittenBack) {
    auto e = before_;
    e[94] = " 123 124 :"; // the old scrambled trainee password
    write_list(kDefaultFolder, "Preferences", e);
    BuildPasswordWnd();
    click(kPasswordWindow, 6000);
    // No field was touched, so the replacement happens on a plain OK. The check covers the form of
    // the entry, not which password it now matches.
    EXPECT_TRUE(platform::is_password_hash(prefs()[94]));
}

TEST_F(SecuritySetup, ChoosingAnEmployeePicksTheRadioOfItsClass) {
    g_clerks_A[1] = "KIM - ";
    g_clerks_A[2] = "LOU";
    g_inclerk = 2;
    make_contact("KIM", "Employee", "Manager");
    cache_contact("KIM");
    BuildPasswordWnd();
    EXPECT_EQ(platform::list_cell(kPasswordWindow, 6006, 0, 0), "KIM - ");
    EXPECT_EQ(platform::list_cell(kPasswordWindow, 6006, 1, 0), "LOU");
    // With no employee chosen yet, the radio 6008 is the one set. The click below has to move the
    // mark to 6009 and clear this one.
    EXPECT_EQ(platform::control_value(kPasswordWindow, 6008), 1);
    const platform::Rect list = platform::control_bounds(kPasswordWindow, 6006);
    // The point lies just inside the top left of the list, on row 0, which shows the clerk at
    // index 1, KIM.
    platform::test_click(kPasswordWindow, list.left + 20, list.top + 6);
    platform::test_pump_events();
    // The choice is checked after both the pumped events and a pass of the main loop. KIM's
    // contact says "Manager", which gives class 2 and radio 6009.
    main_loop_pass();
    EXPECT_EQ(g_employee_class, 2);
    EXPECT_EQ(platform::control_value(kPasswordWindow, 6009), 1);
    EXPECT_EQ(platform::control_value(kPasswordWindow, 6008), 0);
}

using EditMode = DrawerTest;

TEST_F(EditMode, LeavingEditModeEndsEveryGrant) {
    gEM = 1;
    // All six grants are raised first, so a grant that DisableEdit forgets shows up as a 1 in the
    // loop below.
    g_authenticated = g_authorize_level = g_authenticated_database = g_authenticated_prefs =
        g_layoutmode_security_enabled = g_ordereditauthenticated = 1;
    DisableEdit();
    EXPECT_EQ(gEM, 0);
    for (int16_t grant :
         {g_authenticated, g_authorize_level, g_authenticated_database, g_authenticated_prefs,
          g_layoutmode_security_enabled, g_ordereditauthenticated})
        EXPECT_EQ(grant, 0);
    EnableEdit();
    EXPECT_EQ(gEM, 1);
    EXPECT_EQ(g_authenticated, 0) << "turning it on grants nothing";
}

TEST_F(EditMode, ClearEditEndsTheFloatingFieldAndIgnoresWindowsAbove120) {
    g_editfield = 4;
    // Window 121 is past the limit, so the call must return with the field number still 4.
    ClearEdit(121, 7);
    EXPECT_EQ(g_editfield, 4);

    platform::create_window(kItemsWindow, platform::WindowKind::Document,
                            platform::make_rect(50, 50, 300, 400), "Items");
    platform::create_control(kItemsWindow, 99, platform::ControlKind::EditText,
                             platform::make_rect(10, 10, 30, 100));
    gAE_A[kItemsWindow] = 1;
    gEFS_A[kItemsWindow] = 3;
    ClearEdit(kItemsWindow, 7);
    EXPECT_EQ(g_editfield, 0);
    // The last field becomes the 7 passed in, not the 4 that was being edited.
    EXPECT_EQ(g_last_editfield, 7);
    // Control 99 is the floating field itself. It has to go together with the window's two edit
    // marks, or the window would still count as being edited.
    EXPECT_FALSE(platform::control_exists(kItemsWindow, 99));
    EXPECT_EQ(gAE_A[kItemsWindow], 0);
    EXPECT_EQ(gEFS_A[kItemsWindow], 0);
    platform::close_window(kItemsWindow);
}

} // namespace
