// Report-browser state that the record storage and the shared helpers read and write: the report
// and its columns, the tab in front, and the running counts of a scan. The reports own their
// meaning.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The report number whose custom layout is read or written.
inline int16_t g_report_record = 1;
// The field shown in each column of a report tab: g_listfield_A[tab][column].
inline std::array<std::array<int16_t, 101>, 11> g_listfield_A{};
// The report tab in front.
inline int16_t g_active_report_tab = 0;
// A running report total; scanning a folder zeroes it.
inline double g_parent_total = 0;
// Year of the session being rebuilt or reported.
inline int16_t g_report_year = 0;
// Non-zero while the sales merge runs.
inline int16_t g_mergesales = 0;

// The report number of the report browser; a scan of items sets 1, of contacts 21.
inline int16_t g_browser_report = 0;

// Rows counted by the report being built (the card window clears it).
inline int32_t greportcount = 0;

// Defaults of the lists and the report browser, set once by start-up.
inline int16_t g_toolbar_toplist = 100; // top of the layout area below the toolbar in lists
inline int16_t g_left_column = 16;      // left margin of a list on screen
inline int16_t g_left_columnprint = 4;  // and on paper
inline int16_t g_maxcol_list = 10;      // report columns on screen
inline int16_t g_search_type = 1;       // kind of search
inline int16_t gdefaultReport = 205;    // report the browser opens with
inline int16_t gDisplayFields = 1;      // 1: list windows show their fields
inline std::array<int16_t, 21> g_browser_columns_A{}; // report browser column n shows field n
inline std::array<int16_t, 21> g_dbarray_custom_A{};  // custom browser column n shows field n
inline int16_t g_last_browser_search_field = 14; // browser column searched last (14 "All Columns")
inline std::string g_report_title2 = " Clerk - Drawer Location "; // second report title line

// What the commands that open the report browser hand to it.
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
inline int16_t g_databrowser_print = 0; // 1 report browser, 2 list window: what a report job prints

// Sets every global above back to its value at program start.
inline void reset_report_state() {
    g_report_record = 1;
    g_listfield_A = {};
    g_active_report_tab = 0;
    g_parent_total = 0;
    g_report_year = 0;
    g_mergesales = 0;
    g_browser_report = 0;
    greportcount = 0;
    g_toolbar_toplist = 100;
    g_left_column = 16;
    g_left_columnprint = 4;
    g_maxcol_list = 10;
    g_search_type = 1;
    gdefaultReport = 205;
    gDisplayFields = 1;
    g_browser_columns_A = {};
    g_dbarray_custom_A = {};
    g_last_browser_search_field = 14;
    g_report_title2 = " Clerk - Drawer Location ";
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
    g_databrowser_print = 0;
}
