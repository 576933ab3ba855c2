// The authentication window 65: who may do what, typed in as a clerk would, and what stands
// afterwards.
#include "common/card_tracks.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/preference_numbers.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/drawer_fixture.h"
#include "drawer/session_files.h"
#include "platform/controls.h"
#include "platform/crypto.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "storage/dynamic_arrays.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_gateway_window.h"

#include <filesystem>
#include <functional>

namespace {

// Each test starts with security on, six different role passwords, an installation master password
// and four contact records that differ where the window has to tell them apart. KIM has a hashed
// own password in entry 99, OLD has one in the older encrypted form, EMP has none, and CUS is not
// an employee. GONE is put in the cache without a record, so its lookup succeeds but reading it
// fails.
class Authorisation : public DrawerTest {
protected:
    // The base SetUp has to run first: it sets the initial passwords, turns security off and
    // clears the preferences, so anything prepared before it would be lost.
    void SetUp() override {
        DrawerTest::SetUp();
        set_role_password(g_master_pw, "master");
        set_role_password(g_admin_pw, "admin");
        set_role_password(g_manager_pw, "mgr");
        set_role_password(g_clerk_pw, "clerk");
        set_role_password(g_trainee_pw, "trainee");
        set_role_password(g_restricted_pw, "restr");
        g_security_enabled = 1;
        platform::set_pref_text("InstallationMasterPassword", "shop-key");
        make_contact("KIM", "Employee", "Manager", {{99, platform::password_hash("kimpw")}});
        make_contact("OLD", "EMPLOYEE", "Clerk", {{99, encryptstring("oldpw")}});
        make_contact("EMP", "employee", "Clerk");
        make_contact("CUS", "Customer");
        for (const char* id : {"KIM", "OLD", "EMP", "CUS", "GONE"})
            cache_contact(id);
        g_sessionstatus = "Open";
        platform::test_clear_spoken_texts();
    }
    // The base TearDown closes windows 35, 36, 60 and 65 only. The message window and windows 1
    // and 7, which some tests leave open, have to go here, together with their flags, or the next
    // test would start with them.
    void TearDown() override {
        close_message();
        for (int w : {1, 7})
            if (platform::window_exists(w)) platform::close_window(w);
        g_windowopen_A[kSellingWindow] = g_windowopen_A[kHomeWindow] = 0;
        DrawerTest::TearDown();
    }
    // The window, its flag and g_showmessage are reset together, so that no later look finds a
    // message half open.
    void close_message() {
        if (platform::window_exists(kMessageWindow)) platform::close_window(kMessageWindow);
        g_windowopen_A[kMessageWindow] = 0;
        g_showmessage = 0;
    }
    // The message beside window 65 since the last look ("" none).
    std::string message_shown() {
        // The text is read before the window closes. Looking uses the message up, so a second call
        // without a new message gives "".
        std::string text = platform::window_exists(kMessageWindow)
                               ? platform::control_text(kMessageWindow, 1)
                               : std::string();
        close_message();
        return text;
    }
    // Level and standing role are set before the window is built. The pending command is zeroed
    // too, so a command found afterwards was queued by this window and is not left over from an
    // earlier case.
    void open(int16_t level, int16_t standing = 0) {
        g_authentication_level = level;
        g_authorize_level = standing;
        g_menuNum = g_menuItem = 0;
        BuildPassWordAuthWnd(0);
    }
    // Both fields are emptied first because a refused attempt leaves the window open with its old
    // text, and type_into does not clear a field. Control 4 takes the ID, control 5 the password.
    void enter(const std::string& id, const std::string& password) {
        platform::set_control_text(kAuthorisationWindow, 4, "");
        platform::set_control_text(kAuthorisationWindow, 5, "");
        type_into(kAuthorisationWindow, 4, id);
        type_into(kAuthorisationWindow, 5, password);
    }
    bool window_open() { return window_state(kAuthorisationWindow) != 0; }
};

// One attempt and what must stand after it. `standing` is the role held in g_authorize_level
// before the window opens and `role_after` the one left there; an empty message means none
// appeared, and command 0 means nothing was queued.
struct Case {
    const char* what;
    int16_t level;
    const char* id;
    const char* password;
    int16_t standing;
    bool accepted;
    const char* message;
    int16_t command, item;
    int16_t role_after, authenticated_after, prefs_after;
};

// Runs each row as a full attempt through the real controls. The rows work in groups: the
// administrator's password at level 10 is refused while role 3 stands and passes with role 0, so a
// standing role outweighs the password typed. A refusal usually drops that role as well, as for
// the unknown ID (3 becomes 0), but a contact who is not an employee leaves it at 3.
TEST_F(Authorisation, LevelsRolesPasswordsAndStandingRoles) {
    // Levels 544 and 545 check the person's own password, so "admin" fails there although it is a
    // valid role password. Level 101 needs a role already standing: "clerk" with role 0 is
    // refused, while "mgr" with role 3 passes and the role is then cleared.
    const Case cases[] = {
        {"manager opens Security Setup", 1, "KIM", "mgr", 0, true, "", 113, 12, 3, 1, 1},
        {"administrator by the master password", 1, "KIM", "master", 0, true, "", 113, 12, 1, 1, 1},
        {"clerk may not", 1, "KIM", "clerk", 0, false, "Access Denied", 0, 0, 0, 0, 0},
        {"File Maintenance wants 1-2", 10, "KIM", "mgr", 0, false, "Access Denied", 0, 0, 0, 0, 0},
        {"a standing manager decides", 10, "KIM", "admin", 3, false, "Access Denied", 0, 0, 0, 0,
         0},
        {"with nothing standing the administrator passes", 10, "KIM", "admin", 0, true, "", 113, 8,
         1, 1, 1},
        {"a wrong password with a role standing", 1, "KIM", "nonsense", 3, false, "Access Denied",
         0, 0, 0, 0, 0},
        {"restricted", 5, "KIM", "restr", 0, false, "Access Denied", 0, 0, 0, 0, 0},
        {"the installation master password, ID unknown", 1, "NOBODY", "shop-key", 0, true, "", 113,
         12, 1, 1, 1},
        {"unknown ID", 1, "NOBODY", "mgr", 3, false, "Employee not found ", 0, 0, 0, 0, 0},
        {"unreadable record", 1, "GONE", "mgr", 0, false, "Employee not found ", 0, 0, 0, 0, 0},
        {"not an employee", 1, "CUS", "mgr", 3, false, "Not an Employee", 0, 0, 3, 0, 0},
        {"items: database grant, area only", 5, "KIM", "mgr", 0, true, "", 5, 5, 3, 0, 1},
        {"cash drawer", 15, "KIM", "admin", 0, true, "", 239, 0, 1, 1, 1},
        {"toolbar zoom by a clerk keeps nothing", 102, "KIM", "clerk", 0, true, "", 19000, 0, 0, 0,
         0},
        {"secure orders: no role standing", 101, "KIM", "clerk", 0, false, "Access Denied", 0, 0, 0,
         0, 0},
        {"secure orders: the master password grants nothing either", 101, "KIM", "master", 0, false,
         "Access Denied", 0, 0, 0, 0, 0},
        {"secure orders on a standing role clears it", 101, "KIM", "mgr", 3, true, "", 0, 0, 0, 0,
         1},
        {"log on, own password", 544, "KIM", "kimpw", 0, true, "", 4103, 0, 0, 0, 0},
        {"log on, a role password is not the own one", 544, "KIM", "admin", 0, false,
         "Incorrect Password", 0, 0, 0, 0, 0},
        {"close, own password, a role standing", 545, "KIM", "kimpw", 3, true, "", 3006, 0, 0, 0,
         0},
        {"log on, unknown ID even with the master password", 544, "NOBODY", "shop-key", 0, false,
         "Employee not found ", 0, 0, 0, 0, 0},
        {"close, empty own password typed empty", 545, "EMP", "", 0, true, "", 3006, 0, 0, 0, 0},
        {"close, empty own password, something typed", 545, "EMP", "x", 0, false,
         "Incorrect Password", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The grants are global and would carry over from an accepted row to the next one, so
        // every row starts without them.
        g_authenticated = 0;
        g_authenticated_prefs = 0;
        g_authenticated_database = 0;
        // A recognisable order number, which an accepted attempt at level 101 has to copy into
        // g_orderauthenticated.
        g_ordernumber = 42;
        open(c.level, c.standing);
        enter(c.id, c.password);
        click(kAuthorisationWindow, 1);
        EXPECT_EQ(!window_open(), c.accepted) << c.what;
        EXPECT_EQ(message_shown(), c.message) << c.what;
        // The queued command can still be read here because no menu_actions call follows the
        // click, so it has not been carried out.
        EXPECT_EQ(g_menuNum, c.command) << c.what;
        EXPECT_EQ(g_menuItem, c.item) << c.what;
        EXPECT_EQ(g_authorize_level, c.role_after) << c.what;
        EXPECT_EQ(g_authenticated, c.authenticated_after) << c.what;
        EXPECT_EQ(g_authenticated_prefs, c.prefs_after) << c.what;
        if (c.level == 101 && c.accepted) {
            EXPECT_EQ(g_orderauthenticated, 42) << c.what;
        }
        // A refusal leaves the window up. It is closed together with its flag so that the next row
        // builds a new one.
        if (window_open()) {
            platform::close_window(kAuthorisationWindow);
            g_windowopen_A[kAuthorisationWindow] = 0;
        }
    }
}

// With all six passwords equal, the last role compared, the restricted one, must win, and level 1
// refuses it. If the first match won, the master role would let the attempt through.
TEST_F(Authorisation, EqualRolePasswordsGiveTheLastRoleAndEmptyOnesMatchNothing) {
    for (std::string* slot :
         {&g_master_pw, &g_admin_pw, &g_manager_pw, &g_clerk_pw, &g_trainee_pw, &g_restricted_pw})
        set_role_password(*slot, "same");
    open(1);
    enter("KIM", "same");
    click(kAuthorisationWindow, 1);
    EXPECT_EQ(message_shown(), "Access Denied");
    EXPECT_TRUE(window_open());

    // The slots are emptied directly and the password field stays empty too, so a plain comparison
    // would find "" equal to "" for every role. The attempt must still be refused.
    for (std::string* slot :
         {&g_master_pw, &g_admin_pw, &g_manager_pw, &g_clerk_pw, &g_trainee_pw, &g_restricted_pw})
        slot->clear();
    enter("KIM", "");
    click(kAuthorisationWindow, 1);
    EXPECT_EQ(message_shown(), "Access Denied") << "an empty password is no one's";
    EXPECT_TRUE(window_open());
    EXPECT_EQ(g_authenticated, 0);
}

// Secure Orders on, the trainee and restricted passwords empty as on a new installation: a clerk
// who logs on to the order with an empty password gets no grant that opens the drawer, card
// processing, a card return or the gateway settings.
TEST_F(Authorisation, AnEmptyPasswordAtTheOrderLogOnOpensNothingProtected) {
    g_trainee_pw.clear();
    g_restricted_pw.clear();
    g_pref_A[kPrefSecureOrders] = 1;
    g_authenticateorders = 1;
    g_ordernumber = 42;
    open(101);
    enter("KIM", "");
    click(kAuthorisationWindow, 1);
    EXPECT_EQ(message_shown(), "Access Denied");
    EXPECT_EQ(g_orderauthenticated, 0);
    EXPECT_EQ(g_authenticated, 0);
    EXPECT_EQ(g_authorize_level, 0);
    // The refused window would satisfy the "asks" check of the first road below, so it has to be
    // gone before the loop starts.
    platform::close_window(kAuthorisationWindow);
    g_windowopen_A[kAuthorisationWindow] = 0;
    ASSERT_FALSE(window_open());

    // Each road takes the route a user's action takes, two through the menu commands and two
    // through the gateway's buttons, and names the level the window must then ask for.
    struct Road {
        const char* what;
        int16_t level;
        std::function<void()> go;
    } roads[] = {
        {"open the drawer", 15,
         [] {
             queue_command(239);
             menu_actions();
         }},
        {"card processing", 11,
         [] {
             queue_command(kDatabaseMenu, kDatabaseCardProcessing);
             menu_actions();
         }},
        {"a card return", 11, [] { gateway_button(kGatewayFirstRadio + 1); }},
        {"the gateway settings", 11, [] { gateway_button(1403); }}, // its button
    };
    for (const Road& road : roads) {
        // Zeroed so that the level checked below can only come from this road and not from the one
        // before.
        g_authentication_level = 0;
        road.go();
        EXPECT_TRUE(window_open()) << road.what << " asks";
        EXPECT_EQ(g_authentication_level, road.level) << road.what;
        platform::close_window(kAuthorisationWindow);
        g_windowopen_A[kAuthorisationWindow] = 0;
        EXPECT_FALSE(platform::window_exists(kGatewayPrefsWindow)) << road.what;
        EXPECT_EQ(g_authenticated, 0) << road.what;
    }
}

// The first attempt is checked against the old encrypted form and rewrites entry 99 as a hash. The
// second types the same password and must pass against that hash, which shows that the rewrite
// kept the password itself.
TEST_F(Authorisation, AnOldOwnPasswordPassesOnceAndIsRewrittenAsAHash) {
    open(545);
    enter("OLD", "oldpw");
    click(kAuthorisationWindow, 1);
    EXPECT_FALSE(window_open());
    // Read back from the file. Entries count from 1 and the vector from 0, so entry 99 is at index
    // 98.
    const std::string stored = list_entries(kContactFolder, "OLD", 99)[98];
    EXPECT_TRUE(platform::is_password_hash(stored));
    open(545);
    enter("OLD", "oldpw");
    click(kAuthorisationWindow, 1);
    EXPECT_FALSE(window_open()) << "the hash checks it from now on";
    EXPECT_EQ(g_authorize_level, 0);
    EXPECT_EQ(g_authenticated, 0);
}

TEST_F(Authorisation, LogOnOnAClosedSessionStartsTheNextOneAndLeavesNoRights) {
    g_sessionstatus = "Closed";
    // Entry 9 is the stored session status, read back below at index 8. It has to change together
    // with g_sessionstatus.
    write_list(kSessionFilesFolder, "DB Sales", {"", " 74", "KIM", "", "", "", "", "", "Closed"});
    open(544);
    enter("KIM", "kimpw");
    click(kAuthorisationWindow, 1);
    EXPECT_EQ(g_sessionstatus, "Open");
    EXPECT_EQ(list_entries(kSessionFilesFolder, "DB Sales", 9)[8], "Open");
    EXPECT_EQ(g_drawer_started, 1);
    EXPECT_EQ(g_authorize_level, 0);
    EXPECT_EQ(g_authenticated, 0);
    EXPECT_EQ(g_authenticated_prefs, 0);
}

// At level 544 the first Return only moves the focus from field 4 to field 5, and the second
// submits. At level 14 a Return in field 4 submits at once.
TEST_F(Authorisation, ReturnMovesBetweenTheFieldsAtTheSessionLevelsOnly) {
    open(544);
    EXPECT_EQ(platform::control_text(kAuthorisationWindow, 1), "Log On");
    EXPECT_EQ(platform::control_text(kAuthorisationWindow, 2), "Home");
    enter("KIM", "kimpw");
    platform::set_keyboard_focus(kAuthorisationWindow, 4);
    press(kAuthorisationWindow, 13);
    EXPECT_TRUE(window_open());
    EXPECT_EQ(platform::keyboard_focus(kAuthorisationWindow), 5);
    press(kAuthorisationWindow, 13);
    EXPECT_FALSE(window_open());
    EXPECT_EQ(g_menuNum, kAuthorisedLogOnCommand);

    open(14);
    enter("KIM", "mgr");
    platform::set_keyboard_focus(kAuthorisationWindow, 4);
    press(kAuthorisationWindow, 13);
    EXPECT_FALSE(window_open()) << "Return submits at once";
    EXPECT_EQ(g_menuNum, kEditMenu);
    EXPECT_EQ(g_menuItem, kEditDeleteRecord);
    EXPECT_EQ(gEM, 1);
}

// Escape at level 544 opens the home window and leaves the level at 544. Cancelling at an ordinary
// level such as 9 resets the level to 0 and drops the waiting command.
TEST_F(Authorisation, CancelAtLogOnGoesHomeAndKeepsTheLevel) {
    open(544);
    press(kAuthorisationWindow, 27);
    EXPECT_FALSE(window_open());
    EXPECT_EQ(window_state(kHomeWindow), 1);
    EXPECT_EQ(g_authentication_level, 544);

    open(9);
    // Queued after open(), which zeroes the pending command; otherwise the final check for 0 would
    // prove nothing.
    queue_command(kEditMenu, kEditEditMode);
    click(kAuthorisationWindow, 2);
    EXPECT_FALSE(window_open());
    EXPECT_EQ(g_authentication_level, 0);
    EXPECT_EQ(g_menuNum, 0);
}

// While a field is being edited the window must not be built. Command 350 is queued in its place.
TEST_F(Authorisation, AnOpenFieldEditDefersTheWindowToCommand350) {
    platform::create_window(1, platform::WindowKind::Document,
                            platform::make_rect(50, 50, 400, 600), "Sales");
    platform::select_window(kSellingWindow);
    g_windowopen_A[kSellingWindow] = 1;
    g_editfield = 5;
    open(9);
    // Reset by hand because the base SetUp does not touch g_editfield, and a leftover 5 would
    // defer the window in later tests.
    g_editfield = 0;
    EXPECT_FALSE(window_open());
    EXPECT_EQ(g_menuNum, 350);
}

TEST_F(Authorisation, ThePasswordIsMaskedAndNeverShownSpokenOrLogged) {
    open(1);
    EXPECT_EQ(platform::control_kind(kAuthorisationWindow, 5), platform::ControlKind::PasswordText);
    // This matches none of the passwords set up, so the attempt takes the refusal path, message
    // included. The text is distinctive enough to search for in the speech and the console.
    enter("KIM", "mgr-secret");
    click(kAuthorisationWindow, 1);
    message_shown();
    for (const std::string& spoken : platform::test_spoken_texts())
        EXPECT_EQ(spoken.find("mgr-secret"), std::string::npos);
    EXPECT_EQ(console().find("mgr-secret"), std::string::npos);
}

} // namespace
