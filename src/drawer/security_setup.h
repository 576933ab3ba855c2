// Security Setup, window 60: the role passwords and the switches that decide whether actions
// ask for them.
//
// The password fields open empty and never show a stored password. A field left untouched keeps
// its password; one that was edited (even emptied) replaces it by what it holds. OK re-reads
// "Preferences" under its lock and changes only entries 91-98 (the master and role passwords as
// salted hashes, password security, layout-mode security) and 183 (log database edits), so a
// change another station made meanwhile to any other entry survives. The two security switches
// act in memory as soon as they are clicked; Cancel puts them back as they were.
#pragma once

#include <cstdint>
#include <string>

// 1 Administrator, 2 Manager, 3 Clerk, 10 other: the class of the employee chosen in the list.
inline int16_t g_employee_class = 0;

// Opens window 60 or brings it forward; result 0.
int BuildPasswordWnd();
// A button of window 60, or Return (13, as OK) and Esc (27, as Cancel) typed in it; result 0.
int button_password(int code);
// Turns on the class radio button of g_employee_class (command 270); result 0.
int click_employee_class();

// Sets every global above back to its value at program start.
inline void reset_security_setup() {
    g_employee_class = 0;
}
