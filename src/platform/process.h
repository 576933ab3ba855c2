// Running programs: whether a program of a given name is running, read from /proc.
//
// Never runs a shell or a tool and never trusts the output of one. Never throws.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The command names of the running processes: for each, the file name of the program it runs
// (argv[0] without its folder) and, when different, the kernel's short name.
std::vector<std::string> running_program_names();

// True when a running process's command name equals `name` (UTF-8), as a process list shows it.
bool process_running(const std::string& name);

} // namespace platform
