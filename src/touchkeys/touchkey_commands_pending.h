// Placeholders for touch-key operations the internal commands call, until the touch keys build
// them; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>

// Opens a floating palette window (39 the keyboard) beside the active window.
int FloatingWindow(int16_t window);
