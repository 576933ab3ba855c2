// The wall clock: now as seconds since 1 January 1904 00:00 of the local wall time.
//
// This is the only place that reads the system's time of day; everything else asks here, so tests
// can set the moment. The count is the local wall-clock reading, so turning it into a date and
// a time of day needs no time zone (common/dates does that arithmetic).
#pragma once

#include <cstdint>

namespace platform {

// Seconds between 1 January 1904 and 1 January 1970.
constexpr int64_t kSeconds1904To1970 = 2082844800;

// Now, as local wall-clock seconds since 1 January 1904 (64 bits: no wrap in 2040).
int64_t now_seconds_1904();

// Seconds from now until `past` seconds after the wall clock's next whole second: what waits for
// the turn of a second (a clock showing seconds) sleeps until then, not in short steps.
double seconds_to_next_second(double past);

// Reads the time zone once, and again only when the system's zone file changes (a watch, not a
// look per clock reading: with TZ unset, every local-time conversion would look at the file).
// Called by app_init.
void settle_time_zone();

// Tests: freeze the wall clock at a moment; release returns to the real clock.
void test_set_now_1904(int64_t seconds);
void test_release_now();

} // namespace platform
