// Placeholder for the main loop's autosave state, until the main loop is built.
#pragma once

#include <cstdint>

// The tick at which the main loop autosaves the open order; 0 = none pending.
inline uint32_t gSaveOrderTick = 0;
