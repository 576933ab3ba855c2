// A running clock: a text control that shows the wall clock's time of day with seconds
// ("HH:mm:ss") and keeps it current while its window is open.
#pragma once

#include "platform/controls.h"
#include "platform/geometry.h"

#include <string>

namespace platform {

// Creates the clock as control `control` of the window; 0 or a status of create_control.
int create_running_clock(int window, int control, const Rect& bounds, const ControlFont& font);
// Sets every running clock's text from the wall clock now (tests call it after moving the clock).
void tick_running_clocks();
// Tests: the clocks refresh every `seconds` instead of once a second on the second (0). The test
// fixture keeps the quarter second of old: each refresh ends the main loop's wait, and the tests
// that run the loop pass by pass are paced by it.
void test_set_running_clock_period(double seconds);
// "HH:mm:ss" of a moment given as seconds since 1904.
std::string clock_text_of(int64_t seconds_1904);

} // namespace platform
