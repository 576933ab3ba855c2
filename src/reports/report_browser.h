// Report-browser state: the table shown and its column titles, the tab, date range, report menu
// base, the selected row, the search and whether lists show history or print.
#pragma once

#include <cstdint>
#include <string>

// The report browser's table: 1 items, 2 contacts, 3 orders, 7 journal.
inline int16_t g_browser_header = 0;
// The browser's column titles 1-20 (255 characters each); 14 the any-column search choice,
// 0 unused.
inline std::string gcBrowserlabel_A[21];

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

// The last search text of the report browser.
inline std::string g_browsersearchtext;
// 1 while the list printing window 31 prints a list.
inline int16_t g_button_printlist = 0;

// Sets every global above back to its value at program start.
inline void reset_report_browser() {
    g_browser_header = 0;
    for (auto& e : gcBrowserlabel_A)
        e = {};
    g_last_list_tab = 1;
    g_date_range = 0;
    g_browser_report_base = 0;
    g_browser_id_selected = 0;
    g_browsersearchfield = 14;
    g_last_search_text = {};
    g_browser_history = 0;
    g_browsersearchtext = {};
    g_button_printlist = 0;
}
