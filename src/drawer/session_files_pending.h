// Placeholder for the cash-drawer session state that the journal reads, until the cash-drawer
// subsystem is built.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Session journal names: 0 the open session's journal "_session" (folder 20), 1 "_buy",
// 4 "Temp", 5 "DB This Month", 8 "DB Date Range".
inline std::array<std::string, 9> gSession_A = {
    "_session", "_buy", "", "", "Temp", "DB This Month", "", "", "DB Date Range"};

// The name of the open drawer.
inline std::string g_active_drawer;
// Day of year of the session being rebuilt or reported.
inline int16_t g_session_day = 0;
// The rebuild's start mark (seconds), stamped into the rebuilt day journals.
inline int64_t gtimeseconds = 0;
