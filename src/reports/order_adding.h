// The report browser's share in adding items to the order: the settings the order's routines set
// before they open the report window 61 for adding.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The report window's information lines (27 and 28 the title lines, 32 and 33 the counts).
inline std::array<std::string, 41> g_browserinfo_A{};
// 1: the report repeats the last search.
inline int16_t g_find_same = 0;
// The order number the chosen rows are added to.
inline int32_t g_current_order = 0;
// The data browser the scan window fills (79 the contacts matching a scanned id).
inline int16_t g_db_browser = 0;

// Sets every global above back to its value at program start.
inline void reset_order_adding() {
    g_browserinfo_A = {};
    g_find_same = 0;
    g_current_order = 0;
    g_db_browser = 0;
}
