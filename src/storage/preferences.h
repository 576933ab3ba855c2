// The preference table: numbered preferences 1-499 loaded from the shared file "Preferences"
// and, in multi-user mode, overridden for the station-bound numbers by "LocalPreferences".
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The text of preference N at index N (0-600; loading fills 1-499).
inline std::array<std::string, 601> g_prefstring_A;
// The value of preference N at index N (0-601; loading fills 1-499): its text's leading number
// truncated toward zero.
inline std::array<int32_t, 602> g_pref_A{};
