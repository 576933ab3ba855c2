// Child processes standing in for a crash or for another station on the same database.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <vector>

// Runs `work` in a child process killed at durable step `step` (0: never); true when it was
// killed.
bool killed_in_child(uint64_t step, const std::function<void()>& work);
// Waits for each station's process: every one ends by itself, with status 0.
void expect_stations_done(const std::vector<pid_t>& stations);
