// The cash-drawer session as the record storage sees it: the journal names, the drawer and clerk,
// the sales day, and the card log's next element. The cash-drawer subsystem owns their meaning
// (drawer/session_files.h); the journal and the day totals read and write them, so they live
// here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Session journal names: 0 the open session's journal "_session" (folder 20; "_session-<client
// id>" when preference text 127 is set at start-up), 1 "_buy", 4 "Temp", 5 "DB This Month",
// 8 "DB Date Range".
inline std::array<std::string, 9> gSession_A = {
    "_session", "_buy", "", "", "Temp", "DB This Month", "", "", "DB Date Range"};
// Day of year of the session being rebuilt or reported.
inline int16_t g_session_day = 0;
// The rebuild's start mark (seconds), stamped into the rebuilt day journals.
inline int64_t gtimeseconds = 0;

// The clerk logged on at this station (empty: none).
inline std::string g_current_clerk;
// The drawer's name as typed (session index entry 6).
inline std::string g_active_drawer;
// Business day of year of the open sales day; 0 when none.
inline int16_t g_opensalesday = 0;
// 1 while a session is in use on this station.
inline int16_t g_drawer_started = 0;

// The element of the day's card log (dynamic array 25) the next card reply fills; at least 1.
inline int32_t gTransactionCounter = 1;

// Clerks still logged on, counted by the quit confirmation.
inline int16_t g_clerks_logged_on = 0;

// Sets every global above back to its value at program start.
inline void reset_session_state() {
    gSession_A = {"_session", "_buy", "", "", "Temp", "DB This Month", "", "", "DB Date Range"};
    g_session_day = 0;
    gtimeseconds = 0;
    g_current_clerk = {};
    g_active_drawer = {};
    g_opensalesday = 0;
    g_drawer_started = 0;
    gTransactionCounter = 1;
    g_clerks_logged_on = 0;
}
