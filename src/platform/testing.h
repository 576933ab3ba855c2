// What tests use to drive the platform: a settable clock, folders pointed at temporary places,
// and (as the layer grows) scripted answers, injected input and a port's pixels.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Freezes the tick clock at a value; advance moves it; release returns to the real clock.
void test_set_ticks(uint32_t ticks);
void test_advance_ticks(uint32_t delta);
void test_release_ticks();

// Points the application preference keys at this settings file (empty: the user's own). The
// keys are read afresh from it.
void test_set_prefs_file(const std::string& path);

// Sends console lines to this log file instead of the preferences folder's.
void test_set_console_log(const std::string& path);

// Durable steps of the file services (each flushed write, rename, append and delete): how many
// were taken since the last reset; the process is ended by SIGKILL just before step `step`
// (0: never); or step `step` fails with `status` instead (a full disk), once. The reset clears
// the count and both.
uint64_t test_durable_steps();
void test_reset_durable_steps();
void test_kill_at_durable_step(uint64_t step);
void test_fail_at_durable_step(uint64_t step, int status);

} // namespace platform
