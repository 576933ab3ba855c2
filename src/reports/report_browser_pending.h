// Report-browser state and operations the shell uses before the report browser is built.
#pragma once

#include "reports/list_windows.h"        // make_report_browser_buttons
#include "reports/report_browser_fill.h" // RestoreBrowser

#include <cstdint>
#include <string>

// The report browser's table: 1 items, 2 contacts, 3 orders, 7 journal.
inline int16_t g_browser_header = 0;
// The browser's column titles 1-20 (255 characters each); 14 the any-column search choice,
// 0 unused.
inline std::string gcBrowserlabel_A[21];

// Sets every global above back to its value at program start.
inline void reset_report_browser() {
    g_browser_header = 0;
    for (auto& e : gcBrowserlabel_A)
        e = {};
}
