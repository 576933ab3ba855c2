// Placeholder for the order-entry mode, until order entry is built.
#pragma once

#include <cstdint>

// 0 sales mode, 1 purchase mode (set when switching to sales or purchasing).
inline int16_t gSM = 0;
