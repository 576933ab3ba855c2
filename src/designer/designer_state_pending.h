// Layout-designer state the shell reads before the designer is built.
#pragma once

#include <cstdint>

inline int8_t gLockFields = 0;           // 1 while layout cells are locked
inline int16_t g_assign_field_order = 0; // non-zero while the field tab order is assigned
