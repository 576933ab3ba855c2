// Placeholder until the dates topic owns it: the date kind records show.
#pragma once

#include <cstdint>

// The localdate kind of dates shown in records (3, the short date).
inline int16_t g_dateformat = 3;
