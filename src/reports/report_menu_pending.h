// Placeholders for the report browser's operations the menu commands call, until the browser
// builds them; their owner replaces this file with the topic's header.
#pragma once

#include "reports/key_focus.h" // FocusSearch

// Opens a saved report into the browser of a tab.
int read_browser_file(int tab);
// Saves the browser's report under its header.
int save_browser_file(int header, int tab);
// Saves the report rows of a tab.
int save_browser(int tab);
// Opens the contact browser for picking the order's customer.
int BuildScanClientID();
