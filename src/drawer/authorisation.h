// The authorisation contract between a protected command and the authorisation window.
//
// A case that needs rights, while security is on and its own test fails, records the action in
// g_authentication_level, opens the authorisation window and ends. The window checks the
// employee; on success it calls authorisation_succeeded(role), which applies the level's row
// below and queues the same command again, and the replayed command then passes its test. On
// refusal nothing is queued: the user may choose the command again.
//
//   level  asked by                              roles  on success
//   0      nothing (resting value)               1      edit mode on, queue (2, 9)
//   1      a Utilities command                   1-3    queue (113, 12)
//   2      Layout Mode                           1-3    layout flag, queue (100, 2)
//   5      Database > Items                      1-3    database flag, queue (5, 5), edit mode on
//   6      Edit > Preferences                    1-3    prefs flag, queue (2, 18), edit mode on
//   8      Layout 3                              1-3    queue (100, 15)
//   9      Edit Mode, contextual edit mode       1-3    queue (2, 9) (order tab: order-edit flag)
//   10     a Utilities command                   1-2    queue (113, 8)
//   11     Database > Card Processing            1-3    queue (5, 16)
//   12     a Special command                     1-3    queue (124, 9)
//   13     cutting order lines                   1-3    order-edit flag, queue (3, 9), edit mode
//   14     Edit > Delete Record                  1-3    order-edit flag, queue (2, 11), edit mode
//   15     command 239                           1-3    queue 239
//   17     Database > Contacts                   1-3    database flag, queue (5, 4), edit mode on
//   101    the order window's drawing            held   the open order becomes the authorised one;
//                                                       window 1 forward and redrawn; the role and
//                                                       the standing grant are cleared
//   102    command 19000                         1-4    queue 19000 (a clerk's result cleared)
//   544    the session window                    own    queue 4103, or start a new session when
//                                                       the session is closed
//   545    the session window                    own    queue 3006
// "held": only a role already standing is accepted (the typed password decides nothing). Any
// other level is refused. Levels 544 and 545 prove who the employee is and nothing more: no
// role, standing authorisation or preferences grant is left after them. Roles 1-3 at any other
// level also grant the preferences (g_authenticated_prefs).
#pragma once

#include "storage/preferences.h"

#include <cstdint>

inline int16_t g_authenticated = 0;      // 1 when an employee is authorised in this session
// Role of the last authorised employee: 1 administrator, 3 manager, 4 clerk, 5 trainee,
// 6 restricted, 0 none.
inline int16_t g_authorize_level = 0;
inline int16_t g_authentication_level = 0;   // the action waiting for authorisation (table above)
inline int16_t g_authenticated_prefs = 0;    // preferences may be changed
inline int16_t g_authenticated_database = 0; // the item and contact windows may be edited
inline int16_t g_ordereditauthenticated = 0; // order lines may be edited
inline int16_t g_layoutmode_security_enabled = 0; // layout mode was authorised
inline int16_t gAuthToolBar = 0; // 1 when command 19000 was authorised from the toolbar

// The pattern of a protected case. Returns true when the case may go on: security is off (then
// g_authenticated becomes 1) or `passes` (the case's own test) holds. Otherwise records `level`,
// opens the authorisation window and returns false; the case then ends.
bool authorised_or_ask(int16_t level, bool passes);
// How many times the authorisation window was asked for; lets a caller see that a case asked.
uint32_t authorisation_requests();

// True when `role` is accepted for the waiting level. Levels 544 and 545 check the employee's own
// password instead; the window passes role 1 for them once that password matched.
bool authorisation_role_accepted(int16_t level, int16_t role);
// The window accepted an employee with `role` for g_authentication_level: applies the level's
// row of the table (which queues the waiting command again). False, and nothing applied, when the
// role is not accepted for the level.
bool authorisation_succeeded(int16_t role);
// The window refused the employee: the waiting command is not run.
void authorisation_refused();

// Sets every global above back to its value at program start.
inline void reset_authorisation() {
    g_authenticated = 0;
    g_authorize_level = 0;
    g_authentication_level = 0;
    g_authenticated_prefs = 0;
    g_authenticated_database = 0;
    g_ordereditauthenticated = 0;
    g_layoutmode_security_enabled = 0;
    gAuthToolBar = 0;
}
