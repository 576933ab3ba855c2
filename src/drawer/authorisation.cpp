// The authorisation contract: see the table in authorisation.h.
#include "drawer/authorisation.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "drawer/authorisation_window.h"
#include "drawer/edit_mode.h"
#include "drawer/session_files.h"
#include "orders/order_window_redraw.h"
#include "platform/windows.h"
#include "storage/order_files.h"

namespace {

uint32_t g_requests = 0; // authorisation windows asked for since start-up

} // namespace

bool authorised_or_ask(int16_t level, bool passes) {
    if (g_security_enabled != 1) {
        g_authenticated = 1;
        return true;
    }
    if (passes) return true;
    g_authentication_level = level;
    ++g_requests;
    BuildPassWordAuthWnd(0);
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
    case 101: // only on a standing role: a log-on here grants nothing by itself
        return g_authorize_level != 0 && role >= 1 && role <= 6;
    case 102:
        return role >= 1 && role <= 4;
    case 544: // the employee's own password; the window passes role 1 once it matched
    case 545:
        return role == 1;
    case 1:
    case 2:
    case 5:
    case 6:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
        return role >= 1 && role <= 3;
    default: // no other level is ever asked for
        return false;
    }
}

namespace {

// What a success at a level does besides queueing its command again.
enum Effect : uint8_t {
    kLayoutFlag = 1 << 0,    // layout mode was authorised
    kDatabaseFlag = 1 << 1,  // the item and contact windows may be edited
    kPrefsFlag = 1 << 2,     // preferences may be changed
    kOrderEditFlag = 1 << 3, // order lines may be edited
    kAreaOnly = 1 << 4,      // only the area flag stays: g_authenticated is cleared again
    kEditOn = 1 << 5,        // edit mode is switched on at once
    kDropRights = 1 << 6,    // the employee holds no rights afterwards
    kEditOnForRole = 1 << 7, // edit mode is switched on when the role is 1-3
};

struct LevelRow {
    int16_t level;
    int16_t number, item; // the command queued again; item 0 queues the number alone
    uint8_t effects;
};

// The levels whose success is a plain replay (0, 9, 101, 102 and 544 have their own rules).
constexpr LevelRow kLevels[] = {
    {1, 113, 12, 0},
    {2, 100, 2, kLayoutFlag | kAreaOnly},           // Layout > Layout Mode
    {5, 5, 5, kDatabaseFlag | kAreaOnly | kEditOn}, // Database > Items
    {6, 2, 18, kPrefsFlag | kAreaOnly | kEditOn},   // Edit > Preferences
    {8, 100, 15, 0},                                // Layout > Layout 3
    {10, 113, 8, 0},
    {11, 5, 16, 0}, // Database > Card Processing
    {12, 124, 9, 0},
    {13, 3, 9, kOrderEditFlag | kEditOnForRole},     // cut order lines
    {14, 2, 11, kOrderEditFlag | kEditOnForRole},    // Edit > Delete Record
    {15, 239, 0, 0},                                 // open the cash drawer
    {17, 5, 4, kDatabaseFlag | kAreaOnly | kEditOn}, // Database > Contacts
    {545, 3006, 0, kDropRights},                     // close the session
};

// The levels that only prove who the employee is: no role or grant stands afterwards.
bool identity_only(int16_t level) {
    return level == 544 || level == 545;
}

void drop_rights() {
    g_authenticated = 0;
    g_authorize_level = 0;
    g_authenticated_prefs = 0;
}

void replay(const LevelRow& row, int16_t role) {
    if (row.effects & kLayoutFlag) g_layoutmode_security_enabled = 1;
    if (row.effects & kDatabaseFlag) g_authenticated_database = 1;
    if (row.effects & kPrefsFlag) g_authenticated_prefs = 1;
    if (row.effects & kOrderEditFlag) g_ordereditauthenticated = 1;
    if (row.effects & kAreaOnly) g_authenticated = 0;
    if (row.effects & kDropRights) drop_rights();
    // Edit mode goes on before the replayed command runs.
    if ((row.effects & kEditOn) || ((row.effects & kEditOnForRole) && role >= 1 && role <= 3))
        EnableEdit();
    if (row.item != 0)
        queue_command(row.number, row.item);
    else
        queue_command(row.number);
}

} // namespace

bool authorisation_succeeded(int16_t role) {
    const int16_t level = g_authentication_level;
    if (!authorisation_role_accepted(level, role)) return false;
    g_authorize_level = role;
    g_authenticated = 1;
    if (role >= 1 && role <= 3 && !identity_only(level)) g_authenticated_prefs = 1;
    for (const LevelRow& row : kLevels) {
        if (row.level == level) {
            replay(row, role);
            return true;
        }
    }
    switch (level) {
    case 0:
        EnableEdit();
        queue_command(kEditMenu, kEditEditMode); // Edit > Edit Mode
        break;
    case 9:
        if (gAT == kSalesOrderTab) g_ordereditauthenticated = 1;
        queue_command(kEditMenu, kEditEditMode); // Edit > Edit Mode
        break;
    case 101: // "Secure Orders": this order is now the authorised one, and no grant stands
        g_orderauthenticated = g_ordernumber;
        g_authorize_level = 0;
        g_authenticated = 0;
        if (window_state(kSellingWindow) == 1) {
            platform::select_window(kSellingWindow);
            print_window(kSellingWindow);
        }
        break;
    case 102:
        if (role == 4) { // a clerk may run it once, but holds no rights afterwards
            g_authorize_level = 0;
            g_authenticated = 0;
        }
        gAuthToolBar = 1;
        queue_command(kToolbarZoomCommand);
        break;
    case 544:
        drop_rights();
        if (g_sessionstatus == "Closed")
            ClearDrawer();
        else
            queue_command(kAuthorisedLogOnCommand);
        break;
    default:
        break;
    }
    return true;
}

void authorisation_refused() {
    g_authorize_level = 0;
}
