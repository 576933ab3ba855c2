// Placeholder for the list commands' state, not built yet: what the data-browser store sets.
#pragma once

#include <cstdint>

// The row of the item just found in the item row table (or edited in an item list).
inline int32_t g_found = 0;
