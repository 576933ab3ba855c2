// Browser and report operations and state that the shell's routing uses, until the browsers
// and reports are built; their owner replaces this file with the topic's header.
#pragma once

#include "reports/card_transactions.h" // find_transactions
#include "reports/graphs.h"            // FormatWnd, graph_data
#include "reports/list_windows.h"      // database
#include "reports/printed_report.h"    // printinitlist
#include "reports/report_layouts.h"    // SaveBrowserLayout, button_browserlayout
#include "reports/report_window.h"     // built: the report window's operations

#include <cstdint>
#include <string>

// The tab the report window 31 shows.
inline int16_t g_last_list_tab = 1;
// The date range chosen in the report browser.
inline int16_t g_date_range = 0;
// The first report number of the browser's report menu.
inline int16_t g_browser_report_base = 0;
// The row id selected in the report browser.
inline int32_t g_browser_id_selected = 0;
// The browser column searched (14 any column).
inline int16_t g_browsersearchfield = 14;
// The last search text of the report browser.
inline std::string g_last_search_text;
// 1 while the order list shows history.
inline int16_t g_browser_history = 0;

// Sets every global above back to its value at program start.
inline void reset_report_buttons() {
    g_last_list_tab = 1;
    g_date_range = 0;
    g_browser_report_base = 0;
    g_browser_id_selected = 0;
    g_browsersearchfield = 14;
    g_last_search_text = {};
    g_browser_history = 0;
}
