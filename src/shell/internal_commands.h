// The internal commands 222-285 and 2775: numbers no menu shows, queued by code that must let
// the current handler finish first (a swiped card, a card payment, the order's customer, list
// rebuilds, the cash drawer, the payment totals, the on-screen keyboard, fast pay).
#pragma once

#include <cstdint>
#include <string>

// State these commands hand to the report browser, the keyboard and printing.
inline int16_t g_last_browser_report = 0;   // the report the browser showed last
inline int16_t g_bypass = 0;                // 1: the browser skips its date question
inline int32_t g_browser_items = 0;         // rows the browser lists
inline int16_t g_active_tab_in_browser = 0; // the tab the browser returns to
inline int16_t g_all_sales = 0;             // the browser lists every session's sales
inline int16_t g_all_posted = 0;            // the browser lists every posted order
inline std::string g_report_title;          // the title of the next report
inline int16_t g_select_session = 0;        // 1: a session was chosen for the report
inline int16_t g_browser_view = 0;          // the browser's view (0 session, 1 all)
inline int32_t g_inc = 0;                   // the row counter of a list rebuild
inline int16_t g_reply = 0;                 // the answer of the last question
inline int16_t g_keyboard_on = 0;           // 1 while the on-screen keyboard is up
inline int16_t g_keyboardtext = 0;          // 1 the letters keyboard, 0 the number pad
inline std::string g_combobox_name;         // the value the drop-down list opens on
inline int16_t gprintRoutine = 0;           // what the next print job draws (4 a drawer kick)
inline int32_t g_touchpad_hitrect = 0;      // the touch key pressed with no order open
inline int32_t g_keypad_clicked = 0;        // the touch key the editor opens on

// Runs command 222-285 or 2775 (numbers without a case do nothing).
void internal_command_a(int16_t number, int16_t item);

// Sets every global above back to its value at program start.
inline void reset_internal_commands() {
    g_last_browser_report = 0;
    g_bypass = 0;
    g_browser_items = 0;
    g_active_tab_in_browser = 0;
    g_all_sales = 0;
    g_all_posted = 0;
    g_report_title = {};
    g_select_session = 0;
    g_browser_view = 0;
    g_inc = 0;
    g_reply = 0;
    g_keyboard_on = 0;
    g_keyboardtext = 0;
    g_combobox_name = {};
    gprintRoutine = 0;
    g_touchpad_hitrect = 0;
    g_keypad_clicked = 0;
}
