// Placeholder for the cash-drawer session state that the journal reads, until the cash-drawer
// subsystem is built.
#pragma once

#include <cstdint>
#include <string>

// The name of the open drawer.
inline std::string g_active_drawer;
// Day of year of the session being rebuilt or reported.
inline int16_t g_session_day = 0;
// The rebuild's start mark (seconds), stamped into the rebuilt day journals.
inline int64_t gtimeseconds = 0;
