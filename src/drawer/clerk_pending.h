// Placeholder for the clerk and drawer of the open session, until the cash-drawer subsystem is
// built; its owner replaces this file with the session topic's header.
#pragma once

#include <string>

// The clerk logged on at this station (empty when none).
inline std::string g_current_clerk;
// The cash drawer of the open session (empty when none).
inline std::string g_active_drawer;
