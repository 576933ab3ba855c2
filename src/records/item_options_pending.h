// Placeholder for the item options of the current item, until the item records are built.
#pragma once

#include <array>
#include <cstdint>

// Item options 1-100 of the current item (1 = set); fill_db_array sets 1-13 from field 403.
inline std::array<int16_t, 101> g_itemoptions_A{};
