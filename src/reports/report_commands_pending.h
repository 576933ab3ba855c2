// Placeholders for the browsers and lists the shell opens, until they are built.
#pragma once

#include "reports/product_matrix.h" // ShowMatrix, HIbrowser_additem
#include "reports/report_layouts.h" // editDatabase
#include "reports/report_window.h"  // built: the report window's operations

#include <cstdint>
#include <string>

// The last search text of the report browser.
inline std::string g_browsersearchtext;
// 1 while the list printing window 31 prints a list.
inline int16_t g_button_printlist = 0;

// Sets every global above back to its value at program start.
inline void reset_report_commands() {
    g_browsersearchtext = {};
    g_button_printlist = 0;
}
