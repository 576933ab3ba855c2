// Placeholder for the deferred window close, until window closing is built; its owner replaces
// this file with its own header.
#pragma once

#include <cstdint>

// One window number that the next loop pass closes with its clean-up; 0 = none.
inline int16_t g_windowtoclose = 0;
