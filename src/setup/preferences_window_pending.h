// Preference-window, printer and help operations that the shell's routing calls, until the
// setup topics are built; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>
#include <string>

// 1 while the item options window edits the default option string.
inline int16_t g_preferenceset = 0;
// The address of the reports help page (set by the installation).
inline std::string g_reports_help_address;

// Performs a key or a preference control of the preferences window 6.
int keypress_prefs(int key);
// Draws the Window Settings window 34 for the front layout window.
int print_attributes();
// Performs a button of the Assign Printers window 99.
int printer_setup(int button);
// Opens a web page in the program's web window.
int Web(const std::string& address);
// Reads the preferences window into the preferences and saves them.
int update_prefs(int mode);

// Sets every global above back to its value at program start.
inline void reset_preferences_window() {
    g_preferenceset = 0;
    g_reports_help_address = {};
}
