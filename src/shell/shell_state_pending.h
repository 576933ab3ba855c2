// Placeholder for shell state not built yet: the one-slot command queue, the deferred window
// close and the window state table. The command dispatcher and window handling replace this file
// with their own headers.
#pragma once

#include <array>
#include <cstdint>

// The pending command's menu or internal command number; 0 = nothing pending.
inline int16_t g_menuNum = 0;
// The pending command's item.
inline int16_t g_menuItem = 0;
// One window number that the next loop pass closes; 0 = none.
inline int16_t g_windowtoclose = 0;
// State of each window number 0-3332: 0 closed, 1 open, 9 hidden.
inline std::array<int16_t, 3333> g_windowopen_A{};
