// Security operations the shell calls before the clerk and security topics are built.
#pragma once

#include <cstdint>
#include <string>

// Opens the authorisation window 65 (mode 0 "Manager Authentication", 1 "Employee
// Authentication", 2 the log-on), or brings it forward when open.
void BuildPassWordAuthWnd(int16_t mode, int16_t unused);
// Edit mode on (gEM = 1, menus updated, a notice) / off (dropping the authorisations).
void EnableEdit(int16_t unused);
void DisableEdit(int16_t unused);

// The cash-drawer session status ("Closed" when no session is open).
inline std::string g_sessionstatus = "Closed";

// Clears the cash-drawer window's session fields (a closed session was authorised).
void clear_drawer_window();
