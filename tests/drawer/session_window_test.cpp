// The session control window 36: its faces by mode and session status, and what its buttons and
// keys do.
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/drawer_fixture.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "layout/window_closing.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/main_loop.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

namespace {

// Each test writes a session file with stored(), sets the globals it needs and only then makes
// window 36, because the window picks its face, texts and buttons while it is being made.
class SessionWindow : public DrawerTest {
protected:
    void TearDown() override {
        // A window and its entry in g_windowopen_A are separate records, so both are put back
        // here. A window or an entry left over from one test would make the next one start in the
        // wrong state.
        for (int w : {7, 65})
            if (platform::window_exists(w)) platform::close_window(w);
        g_windowopen_A[kHomeWindow] = g_windowopen_A[kAuthorisationWindow] = 0;
        DrawerTest::TearDown();
    }
    // Nine fields in file order, with the status last. Read back through list_entries they count
    // from zero: the clerk is e[2], the amount e[4], the drawer e[5] and the status e[8].
    void stored(const std::string& status) {
        write_list(kSessionFilesFolder, "DB Sales",
                   {"sales", " 74", "KIM", "03/15/26 08:00:00", "150", "Front", "03/15/26 08:00:00",
                    "     1", status});
    }
    // Makes the window anew, so that it picks up a session file or a g_sessionlogon changed since
    // it was last made. The entry is cleared as well, since closing through the platform bypasses
    // the program's own closing.
    void reopen() {
        if (platform::window_exists(kSessionWindow)) platform::close_window(kSessionWindow);
        g_windowopen_A[kSessionWindow] = 0;
        MakeSessionWindow();
    }
    // A control that was not made and one that is hidden both count as not shown. Existence is
    // asked first, so visibility is not asked of a control that is absent.
    bool shown(int control) {
        return platform::control_exists(kSessionWindow, control) &&
               platform::control_visible(kSessionWindow, control);
    }
    std::string text(int control) { return platform::control_text(kSessionWindow, control); }
    // Handlers close window 36 through the loop's deferred close.
    bool closing() {
        // Either the pending request or the finished close will do, so a test need not run the
        // loop first. A test that goes on must clear g_windowtoclose, or the old request still
        // counts.
        return g_windowtoclose == kSessionWindow || window_state(kSessionWindow) == 0;
    }
};

TEST_F(SessionWindow, FacesByModeAndStatus) {
    // A null status means that no session file is written. An empty button text skips that
    // comparison, for faces on which the button is hidden.
    struct Face {
        const char* what;
        int16_t mode;
        const char* status;
        const char* title;
        std::vector<int> visible;
        std::vector<int> hidden;
        const char* button1;
        const char* button14;
    };
    const Face faces[] = {
        {"open session",
         0,
         "Open",
         "Session Control",
         {1, 2, 9, 14, 16, 18, 22, 31},
         {5, 7, 10, 12, 19, 34},
         "Continue",
         "Close Session"},
        {"closed session",
         0,
         "Closed",
         "Session Control",
         {2, 5, 7, 9, 10, 12, 14, 18, 31},
         {1, 16, 19, 34},
         "",
         "New Session"},
        {"no index",
         0,
         nullptr,
         "Session Control",
         {1, 14, 16, 18},
         {10, 12},
         "Continue",
         "Close Session"},
        {"time clock",
         1,
         "Open",
         " Time Clock",
         {1, 2, 9, 19, 22, 31, 34},
         {5, 7, 10, 12, 14, 16, 18},
         "Clock In",
         ""},
    };
    for (const Face& f : faces) {
        // Each row gets its own SetUp and TearDown, so no file, window or mode passes to the next.
        // The SetUp after the loop serves the last checks and pairs with the TearDown the test
        // framework runs itself.
        SetUp();
        if (f.status) stored(f.status);
        g_sessionlogon = f.mode;
        MakeSessionWindow();
        EXPECT_EQ(platform::window_title(kSessionWindow), f.title) << f.what;
        for (int c : f.visible)
            EXPECT_TRUE(shown(c)) << f.what << ": control " << c;
        for (int c : f.hidden)
            EXPECT_FALSE(shown(c)) << f.what << ": control " << c;
        if (*f.button1) {
            EXPECT_EQ(text(1), f.button1) << f.what;
        }
        if (*f.button14) {
            EXPECT_EQ(text(14), f.button14) << f.what;
        }
        EXPECT_FALSE(shown(21)) << "no keyboard button without preference 32";
        EXPECT_EQ(platform::keyboard_focus(kSessionWindow), kEmployeeField) << f.what;
        TearDown();
    }
    SetUp();
    stored("Closed");
    MakeSessionWindow();
    EXPECT_EQ(text(18), "Start a new Session");
    // The file holds "150"; the field shows it with two decimals.
    EXPECT_EQ(text(10), "150.00");
    EXPECT_EQ(text(12), "Front");
    EXPECT_EQ(text(9), "KIM");
}

TEST_F(SessionWindow, TheClerkFieldOpensEmptyWithTwoClerksLoggedOn) {
    stored("Open");
    // The stored session names KIM, and still the field starts blank. The count has to be set
    // before the window is made.
    g_clerks_logged_on = 2;
    MakeSessionWindow();
    EXPECT_EQ(text(kEmployeeField), "");
}

TEST_F(SessionWindow, EscClosesAndReturnContinues) {
    stored("Open");
    MakeSessionWindow();
    // The keys are given by character code: 27 is Esc and 13 is Return.
    press(kSessionWindow, 27);
    EXPECT_TRUE(closing());
    // Without this the request left by Esc would make closing() true for the reopened window.
    g_windowtoclose = 0;

    reopen();
    platform::set_control_text(kSessionWindow, kEmployeeField, "");
    press(kSessionWindow, 13);
    EXPECT_FALSE(closing()) << "an empty clerk field stops";
    EXPECT_EQ(g_drawer_started, 0);
    platform::set_control_text(kSessionWindow, kEmployeeField, "KIM");
    press(kSessionWindow, 13);
    // Return acts as Continue: command 4102 goes on into selling.
    for (int pass = 0; pass < 3 && g_drawer_started == 0; ++pass)
        main_loop_pass();
    // The loop above stops after three passes at most, so a command that never arrives fails here
    // instead of hanging the test.
    EXPECT_EQ(g_drawer_started, 1);
    EXPECT_EQ(g_current_clerk, "KIM");
    EXPECT_TRUE(closing());
}

TEST_F(SessionWindow, ContinueAndNewSessionAskForTheOwnPasswordUnderPreference66) {
    g_pref_A[kPrefEmployeePassword] = 1;
    struct Case {
        const char* status;
        int control;
        int16_t level;
    };
    // The 13 in the last row is no control: it marks the case that is driven by the Return key, as
    // the closed face has no button 1 to click.
    const Case cases[] = {{"Open", 1, 544}, {"Closed", 14, 544}, {"Closed", 13, 544}};
    for (const Case& c : cases) {
        stored(c.status);
        reopen();
        // Cleared for each row, so that the 544 of the row before cannot satisfy the check.
        g_authentication_level = 0;
        platform::set_control_text(kSessionWindow, kEmployeeField, "KIM");
        if (c.control == 13)
            press(kSessionWindow, 13); // Return while "Continue" is absent
        else
            click(kSessionWindow, c.control);
        EXPECT_EQ(g_authentication_level, 544) << c.status << " " << c.control;
        EXPECT_EQ(window_state(kAuthorisationWindow), 1);
        EXPECT_EQ(platform::window_title(kAuthorisationWindow), "Employee Authentication");
        EXPECT_EQ(g_employee_editing, "KIM");
        platform::close_window(kAuthorisationWindow);
        g_windowopen_A[kAuthorisationWindow] = 0;
    }
}

TEST_F(SessionWindow, CloseSessionAsksThenClosesOrAsksLevel545) {
    stored("Open");
    MakeSessionWindow();
    platform::set_control_text(kSessionWindow, kEmployeeField, "KIM");
    // The answer is queued before the click, because the question is asked and answered while the
    // click is handled.
    platform::test_push_button_answer(2); // No
    click(kSessionWindow, 14);
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(platform::test_asked_dialogs().back().title, "Close Session");

    platform::test_push_button_answer(1); // Yes
    click(kSessionWindow, 14);
    EXPECT_EQ(g_menuNum, kCloseSessionCommand);

    g_menuNum = 0;
    g_pref_A[kPrefEmployeePassword] = 1;
    // With the preference on, the question still comes first; only after Yes is level 545 asked
    // for.
    platform::test_push_button_answer(1);
    click(kSessionWindow, 14);
    EXPECT_EQ(g_authentication_level, 545);
    EXPECT_EQ(window_state(kAuthorisationWindow), 1);
}

TEST_F(SessionWindow, NewSessionWithoutPreference66StartsItAtOnce) {
    stored("Closed");
    MakeSessionWindow();
    // The fields are emptied first, so that what is saved is only what was typed and not the
    // stored session's values.
    platform::set_control_text(kSessionWindow, kEmployeeField, "");
    type_into(kSessionWindow, kEmployeeField, "LEE");
    platform::set_control_text(kSessionWindow, kStartingAmountField, "");
    type_into(kSessionWindow, kStartingAmountField, "200.00");
    platform::set_control_text(kSessionWindow, kDrawerField, "");
    type_into(kSessionWindow, kDrawerField, "Back");
    click(kSessionWindow, 14);
    const auto e = list_entries(kSessionFilesFolder, "DB Sales", 9);
    EXPECT_EQ(e[8], "Open");
    EXPECT_EQ(e[2], "LEE");
    EXPECT_EQ(e[4], "200.00");
    EXPECT_EQ(e[5], "Back");
    // The file keeps the amount as typed, "200.00", while the global holds the number 200.
    EXPECT_EQ(g_starting_cash_in_drawer, 200);
    EXPECT_EQ(window_state(kSessionWindow), 0);
}

TEST_F(SessionWindow, ReconcileAndTheTimeClockButtons) {
    stored("Open");
    MakeSessionWindow();
    platform::set_control_text(kSessionWindow, kEmployeeField, "KIM");
    click(kSessionWindow, 16);
    EXPECT_EQ(g_menuNum, 250);
    g_menuNum = 0;

    reopen();
    // The mode is read when the window is made, so it takes another reopen() to turn the session
    // face into the time clock.
    g_sessionlogon = 1;
    reopen();
    make_contact("KIM", "Employee");
    type_into(kSessionWindow, kEmployeeField, "KIM");
    click(kSessionWindow, 1);
    // Index 90 is contact field 91, the clock-in stamp; it is empty while the employee is clocked
    // out.
    EXPECT_FALSE(list_entries(kContactFolder, "KIM", 91)[90].empty()) << "clocked in";
    EXPECT_TRUE(closing());
}

} // namespace
