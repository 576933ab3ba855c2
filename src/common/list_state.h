// The list windows' state that the key routing, the list drawing and the browsers share: the
// scroll requests and position, what the order list is used for, the found records and the open
// date picker.
#pragma once

#include <array>
#include <cstdint>

// Request to the list window's redraw: 1 down, 2 up, 3 jump to g_startat_in_list, 5 previous row,
// 6 next row; 0 none. Cleared after every key event.
inline int16_t g_keyscroll = 0;
// What the order list window 33 is used for: 1 choose a clerk, 4 choose into the order window's
// field 99, 5 order information, 6 search the order list; 0 nothing particular.
inline int16_t g_list_function = 0;
// The field number of the open date picker, 0 when none.
inline int32_t gDateControl = 0;
// Found-record list: entries 1001-2000 hold the rows found by the last search (position p at
// 1000 + p); g_browser_selected is the position shown, 0 when no search is active.
inline std::array<int32_t, 2001> gStack_A{};
inline int16_t g_browser_selected = 0;
// The scrolling list: first row shown, page size, rows shown, last row and row count.
inline int32_t g_startat_in_list = 1;
inline int32_t g_linesinscroll = 20;
inline int32_t g_total_showing = 20;
inline int32_t g_last_in_list = 0;
inline int32_t g_storecount = 0;

// Sets every global above back to its value at program start.
inline void reset_list_state() {
    g_keyscroll = 0;
    g_list_function = 0;
    gDateControl = 0;
    gStack_A = {};
    g_browser_selected = 0;
    g_startat_in_list = 1;
    g_linesinscroll = 20;
    g_total_showing = 20;
    g_last_in_list = 0;
    g_storecount = 0;
}
