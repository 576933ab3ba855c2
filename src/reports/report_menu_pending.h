// Placeholders for the report browser's operations the menu commands call, until the browser
// builds them; their owner replaces this file with the topic's header.
#pragma once

#include "reports/key_focus.h"     // FocusSearch
#include "reports/saved_reports.h" // read_browser_file, save_browser_file, save_browser

// Opens the contact browser for picking the order's customer.
int BuildScanClientID();
