// Touch-key operations and state the shell uses before the touch keys are built.
#pragma once

#include <cstdint>
#include <string>

// Modifier key state of the product being added (5 or 10 for a choice or modifier item).
inline int16_t g_product_modifier = 0;
// Modifier level chosen by a modifier key (the key's value less 1).
inline int16_t g_product_mod_level = 0;

// Key and button handler of the touch pad size window 14.
int button_touchpadsize(int code);
