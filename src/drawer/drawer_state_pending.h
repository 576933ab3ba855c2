// Placeholder for cash-drawer state not built yet. The cash-drawer subsystem replaces this file
// with its own header.
#pragma once

#include <cstdint>

// Day of year of the sales day that is open; 0 or less = none.
inline int16_t g_opensalesday = 0;
// 1 while a cash-drawer session runs.
inline int16_t g_drawer_started = 0;
