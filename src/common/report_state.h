// Report-browser state that the record storage and the shared helpers read and write: the report
// and its columns, the tab in front, and the running counts of a scan. The reports own their
// meaning.
#pragma once

#include <array>
#include <cstdint>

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
}
