// Timers on the main event loop: a callback after a first delay and then repeatedly, run
// between events (never inside a drawing call). Tests fire them on demand (testing_gui.h).
#pragma once

#include <functional>

namespace platform {

// Starts a timer; `interval` 0 fires once. Returns its id (> 0).
int start_timer(double first_seconds, double interval_seconds, std::function<void()> fire);
// Stops a timer; safe from inside its own callback and for ids already stopped.
void stop_timer(int id);
bool timer_running(int id);

} // namespace platform
