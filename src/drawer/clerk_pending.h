// Placeholder for the clerk and drawer of the open session, until the cash-drawer subsystem is
// built; its owner replaces this file with the session topic's header.
#pragma once

#include "drawer/session_files_pending.h" // g_active_drawer, the open session's drawer

#include <string>

// The clerk logged on at this station (empty when none).
inline std::string g_current_clerk;
