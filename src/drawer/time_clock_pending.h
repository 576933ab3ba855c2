// Placeholder for the time clock's clock-out, until it is built; its owner replaces this file
// with the time clock topic's header.
#pragma once

#include <cstdint>

// Clocks out the clerk named in window 36 (the first argument is not used).
int TimeClockButton(int16_t unused, int16_t button);
