// The application object, the tick clock and the console.
//
// Owns the one Qt application of the process. Nothing outside src/platform sees Qt: the rest of
// the program speaks of ticks (1/60 s) and 8-bit texts. Never throws.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Creates the application object once (a later call does nothing); true when one exists.
bool app_init(int& argc, char** argv);
// True once app_init has run (or a test fixture created the application).
bool app_running();

// Ticks of 1/60 second from a monotonic clock, counted from the first call; tests may set it.
uint32_t tick_count();

// Writes one line to standard error and to the log file "Lorvik.log" in the per-user
// preferences folder. The text is the system's 8-bit text; it is converted for the log. Card
// numbers in it are masked (card_masking.h) on both.
void console_line(const std::string& text);
// Where the console's log file lies (empty until the preferences folder is known).
std::string console_log_path();

// The folder that holds the program itself (empty before app_init).
std::string application_folder();

// One running copy per database and station: claims `lock_path` (a hidden file in the database
// folder, named for the station) with a lock held for the life of the process. 1 claimed; 0
// another running copy holds it; a negative status when the lock file cannot be used (the
// caller then goes on without the claim).
int claim_single_run(const std::string& lock_path);
// Tests: lets go of every claim this process holds.
void test_release_claims();

// The computer's name and the logged-in user's short name.
std::string machine_name();
std::string user_short_name();

} // namespace platform
