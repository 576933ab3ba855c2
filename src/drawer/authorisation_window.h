// The authentication window 65: an employee ID and a password for an action that needs rights.
//
// A requester writes the level into g_authentication_level and opens the window; a submit checks
// the employee and the password and hands the result to the authorisation contract
// (drawer/authorisation.h), which replays the action. The rules of a submit, in order:
//   1. The ID is looked up in the contact cache and the record loaded by the row's own id into
//      a list of its own. A loaded record of another type: "Not an Employee".
//   2. Levels 544 and 545 (session log-on and close) need the employee's own password, and an
//      employee that was found; they prove who the clerk is and nothing more.
//   3. Otherwise the password must match a role password or the installation master password.
//      An ID that is not found (or whose record cannot be read) passes only with the installation
//      master password, as role 1.
//   4. A standing role (g_authorize_level) then decides; without one the password's role does.
// Field 5 always hides what is typed. The typed password is wiped once checked, and no password
// is ever shown, logged or spoken.
#pragma once

#include <cstdint>
#include <string>

// The employee ID last accepted; the next window shows it.
inline std::string g_employee_editing;
// The window in front when window 65 was made.
inline int32_t g_edit_window = 0;
// The open order authorised under "Secure Orders" (preference 188); 0 none.
inline int32_t g_orderauthenticated = 0;
// The on-screen keyboard's echo of the password being typed.
inline std::string g_employee_password;

// Opens window 65 (mode 2 "Lorvik Log On", 1 "Employee Authentication", others "Manager
// Authentication") or brings it forward. Result 0.
int BuildPassWordAuthWnd(int16_t mode, int16_t unused = 0);
// A button of window 65, or a control key typed in it: 1, 3, 11, 12, 13 and 127 submit; 2 and 27
// cancel; others are ignored. Result 0.
int button_passwordauth(int code, int unused = 0);
// The text of password control `control` of the current output window, at most 255 characters.
std::string GetEditTextPasswordText(int control);

// Sets every global above back to its value at program start.
inline void reset_authorisation_window() {
    g_employee_editing = {};
    g_edit_window = 0;
    g_orderauthenticated = 0;
    g_employee_password = {};
}
