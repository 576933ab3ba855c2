// Window 36, the station's gate to selling: in session mode ("Session Control") it shows the
// drawer session kept in "DB Sales" and lets a clerk continue it, close it, reconcile it or start
// a new one; in time-clock mode (" Time Clock") it clocks clerks in and out.
//
// Faces, by mode and the session's status:
//   time clock          clock in (1, default), clock out (19), the picture button 34
//   session, not Closed  Continue (1, default), Close Session (14), Reconcile (16), " Started : "
//   session, Closed      New Session (14, default), starting amount (10) and drawer (12)
// Cancel (2) and Set (22) are on every face, Keyboard (21) while the on-screen keyboard is
// enabled. The window is built once; opening it again only brings it forward.
#pragma once

#include <cstdint>
#include <string>

// 0 session mode, 1 time-clock mode.
inline int16_t g_sessionlogon = 0;
// 1 once the first log-on of this run showed the home and orders tab.
inline int16_t g_first_logon = 0;

// Window 36's fields.
inline constexpr int kEmployeeField = 9;
inline constexpr int kStartingAmountField = 10;
inline constexpr int kDrawerField = 12;

// Opens or raises window 36 in the current mode and fills its fields; result 0.
int MakeSessionWindow();
// Builds the controls (in session mode after loading the session from "DB Sales"); result 0.
int cashdrawer_buttons();
// A click on a control of window 36, or an internal request (35 continue into selling, 1000
// continue the open session).
int button_click_cashdrawer(int function, int control);
// Esc closes window 36; Return and Enter act as control 1.
int keypress_cashdrawer(int key);

// True while window 36 is open; the text of one of its fields.
bool session_window_open();
std::string session_window_field(int field);

// Sets every global above back to its value at program start.
inline void reset_session_window() {
    g_sessionlogon = 0;
    g_first_logon = 0;
}
