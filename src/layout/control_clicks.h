// Control clicks: what control button n of the front window does when released on.
//
// ClickControl is table-driven. The decision order lives in ClickControl alone:
//   1. touch keys being assigned: a beep;  2. the touch-key set-up window open: the key editor;
//   3. the TouchPad window in front: table A;  4. another window than 1-5: nothing;
//   5. by tab: seating 9 table B, payments 4 table C, tabs 1, 2, 3, 5, 6, 8 the keypad keys,
//      then table D (controls common to those tabs), then table E (one tab's own controls).
// A table row is (control, tabs, guard, action) and rows are tried in the order written; every
// action names the routine it reaches (note_route), so a row whose routine is still a
// placeholder is checked too.
#pragma once

#include "layout/print_jobs.h"   // g_selectedprinter, the printer the print buttons choose

#include <cstdint>

// The order a split was made from.
inline int32_t g_splitthisorder = 0;
// The tab the report browser returns to when closed.
inline int16_t gBrowserCloseTab = 0;
// Touch pages visited, most recent last (entries 1 .. g_last_tp_visits; a negative page number
// is a category page).
inline int32_t g_last_touchpad_A[51] = {};
inline int16_t g_last_tp_visits = 0;
// 1 while the touch keys list every key of the page (the table-ticket listing clears it).
inline int16_t gTK100 = 0;

// Performs control `control` of the front window. Returns 0.
int ClickControl(int control);

// Sets every global above back to its value at program start.
inline void reset_control_clicks() {
    g_splitthisorder = 0;
    gBrowserCloseTab = 0;
    for (auto& p : g_last_touchpad_A)
        p = 0;
    g_last_tp_visits = 0;
    gTK100 = 0;
}
