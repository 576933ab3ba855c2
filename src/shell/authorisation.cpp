// The authorisation contract: see the table in authorisation.h.
#include "shell/authorisation.h"

#include "drawer/security_pending.h"
#include "shell/commands.h"

namespace {

uint32_t g_requests = 0; // authorisation windows asked for since start-up

// Window 1, the selling window, for level 101.
constexpr int32_t kSellingWindow = 1;

} // namespace

bool authorised_or_ask(int16_t level, bool passes) {
    if (g_security_enabled != 1) {
        g_authenticated = 1;
        return true;
    }
    if (passes) return true;
    g_authentication_level = level;
    ++g_requests;
    BuildPassWordAuthWnd(0, 0);
    return false;
}

uint32_t authorisation_requests() {
    return g_requests;
}

bool authorisation_role_accepted(int16_t level, int16_t role) {
    switch (level) {
    case 0:
        return role == 1;
    case 10:
        return role >= 1 && role <= 2;
    case 101:
        return role != 0;
    case 102:
        return role >= 1 && role <= 4;
    case 100: // the employee's own password; the window passes role 1 once it matched
    case 544:
    case 545:
        return role == 1;
    default:
        return role >= 1 && role <= 3;
    }
}

bool authorisation_succeeded(int16_t role) {
    const int16_t level = g_authentication_level;
    if (!authorisation_role_accepted(level, role)) return false;
    g_authorize_level = role;
    g_authenticated = 1;
    if (role >= 1 && role <= 3) g_authenticated_prefs = 1;
    const bool manager = role >= 1 && role <= 3;
    switch (level) {
    case 0:
        EnableEdit(0);
        queue_command(2, 9); // Edit > Edit Mode
        break;
    case 1:
        queue_command(113, 12);
        break;
    case 2:
        g_layoutmode_security_enabled = 1;
        g_authenticated = 0;
        queue_command(100, 2); // Layout > Layout Mode
        break;
    case 5:
        g_authenticated_database = 1;
        g_authenticated = 0;
        queue_command(5, 5); // Database > Items
        EnableEdit(0);
        break;
    case 6:
        g_authenticated_prefs = 1;
        g_authenticated = 0;
        queue_command(2, 18); // Edit > Preferences
        EnableEdit(0);
        break;
    case 8:
        queue_command(100, 15); // Layout > Layout 3
        break;
    case 9:
        if (gAT == 3) g_ordereditauthenticated = 1;
        queue_command(2, 9); // Edit > Edit Mode
        break;
    case 10:
        queue_command(113, 8);
        break;
    case 11:
        queue_command(5, 16); // Database > Card Processing
        break;
    case 12:
        queue_command(124, 9);
        break;
    case 13:
        g_ordereditauthenticated = 1;
        queue_command(3, 9); // cut order lines
        if (manager) EnableEdit(0);
        break;
    case 14:
        g_ordereditauthenticated = 1;
        queue_command(2, 11); // Edit > Delete Record
        if (manager) EnableEdit(0);
        break;
    case 15:
        queue_command(239);
        break;
    case 16:
        queue_command(4006);
        break;
    case 17:
        g_authenticated_database = 1;
        g_authenticated = 0;
        queue_command(5, 4); // Database > Contacts
        EnableEdit(0);
        break;
    case 100:
        queue_command(4102);
        break;
    case 101:
        if (window_state(kSellingWindow) == 1) gWR = 2;
        break;
    case 102:
        if (role == 4) { // a clerk may run it once, but holds no rights afterwards
            g_authorize_level = 0;
            g_authenticated = 0;
        }
        gAuthToolBar = 1;
        queue_command(19000);
        break;
    case 544:
        if (g_sessionstatus == "Closed") {
            clear_drawer_window();
        } else {
            queue_command(4103);
            g_authenticated = 0;
            g_authorize_level = 0;
        }
        break;
    case 545:
        queue_command(3006); // close the session
        g_authenticated = 0;
        g_authorize_level = 0;
        break;
    default:
        break;
    }
    return true;
}

void authorisation_refused() {
    g_authorize_level = 0;
}
