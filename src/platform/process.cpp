// Running programs from /proc (see process.h).
#include "platform/process.h"

#include "platform/files.h"

#include <cctype>
#include <filesystem>

namespace platform {

namespace {

bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string trim_newline(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\0'))
        s.pop_back();
    return s;
}

} // namespace

std::vector<std::string> running_program_names() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::string pid = entry.path().filename().string();
        if (!all_digits(pid)) continue;
        std::string cmdline, comm;
        read_whole_file(join_path(entry.path().string(), "cmdline"), cmdline);
        read_whole_file(join_path(entry.path().string(), "comm"), comm);
        comm = trim_newline(comm);
        // argv[0] ends at the first NUL; a program's name may hold blanks.
        std::string argv0 = cmdline.substr(0, cmdline.find('\0'));
        std::string program = file_name_of(argv0);
        if (!program.empty()) names.push_back(program);
        if (!comm.empty() && comm != program) names.push_back(comm);
    }
    return names;
}

bool process_running(const std::string& name) {
    if (name.empty()) return false;
    for (const std::string& n : running_program_names())
        if (n == name) return true;
    return false;
}

} // namespace platform
