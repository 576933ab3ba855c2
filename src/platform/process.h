// Running programs: whether a program of a given name is running, read from /proc; and running an
// outside program for one request.
//
// A program is run from separate words (the program, then its arguments), never through a shell,
// so nothing in a word is ever read as program text. It gets its request on its standard input
// and answers on its standard output; its standard error is discarded. While it runs, windows
// keep painting but take no input: keys and clicks stay in the event queue and are delivered,
// none dropped, once the run is over. A program that outlasts its time is killed (with every
// process it started) and its answer counts as none. Never throws.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The command names of the running processes: for each, the file name of the program it runs
// (argv[0] without its folder) and, when different, the kernel's short name.
std::vector<std::string> running_program_names();

// True when a running process's command name equals `name` (UTF-8), as a process list shows it.
bool process_running(const std::string& name);

// --- Running a program for one request ---------------------------------------------------

// How a run ended.
enum class RunOutcome {
    Exited,   // the program ended by itself; see exit_code
    TimedOut, // it outlasted its time and was killed
    NotFound, // there was no program to run (no words, or not found / not executable)
    Failed,   // it could not be started, or ended by a signal
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Failed;
    int exit_code = -1;     // with Exited: the program's exit status
    std::string output;     // what it wrote on its standard output, at most max_bytes
    bool truncated = false; // it wrote more than max_bytes (the rest was read and dropped)
};

// Runs words[0] with the arguments words[1..] (a word without "/" is looked up in PATH), writes
// `input` to its standard input and closes it, and reads its standard output until it ends or
// `timeout_ms` milliseconds have passed.
RunResult run_program(const std::vector<std::string>& words, const std::string& input,
                      size_t max_bytes, int timeout_ms);

// Splits a setting into words: blanks separate words; double or single quotes keep blanks
// inside a word; a backslash takes the next character as it is. Empty for an unbalanced quote.
std::vector<std::string> program_words(const std::string& setting);

// True when `word` names an executable file (looked up in PATH when it holds no "/").
bool program_exists(const std::string& word);

} // namespace platform
