// Running programs from /proc (see process.h).
#include "platform/process.h"

#include "platform/event_pump.h"
#include "platform/files.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Answers which programs are running, and runs one program to its end with text fed in and its
// output collected. The running names are read from /proc on each request and nothing is cached.
// To run a program, program_words splits a setting into words, program_path finds the file for the
// first word, and run_program starts it and moves data both ways until the output ends. One
// deadline covers the whole run. The caller waits meanwhile, so each waiting loop also keeps the
// windows painted.
extern char** environ;

namespace platform {

namespace {

// Picks out the process folders: /proc names each after its process id, among other entries such
// as "meminfo".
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
    // With the error code given, a /proc that cannot be opened yields an empty loop and so an
    // empty list.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::string pid = entry.path().filename().string();
        if (!all_digits(pid)) continue;
        // Fresh strings for each process, so that one which ends before it is read cannot take
        // over the names of the one before.
        std::string cmdline, comm;
        read_whole_file(join_path(entry.path().string(), "cmdline"), cmdline);
        read_whole_file(join_path(entry.path().string(), "comm"), comm);
        comm = trim_newline(comm);
        // argv[0] ends at the first NUL; a program's name may hold blanks.
        std::string argv0 = cmdline.substr(0, cmdline.find('\0'));
        std::string program = file_name_of(argv0);
        if (!program.empty()) names.push_back(program);
        // Both names are listed when they differ. The kernel cuts `comm` to 15 characters, so a
        // long name is whole only in argv[0]; a script shows its interpreter in argv[0] and its
        // own name in `comm`. Kernel threads have no command line and appear by `comm` alone.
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

// --- Running a program for one request ---------------------------------------------------

namespace {

bool is_executable_file(const std::string& path) {
    struct stat st {};
    // Folders usually carry the execute permission too, so the regular-file test is what keeps
    // them out.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The file a program word names: itself when it holds "/", else the first match in PATH.
std::string program_path(const std::string& word) {
    if (word.empty()) return {};
    if (word.find('/') != std::string::npos) return is_executable_file(word) ? word : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // For "/bin:/usr/bin" the start moves from 0 to 5 to 14, past the length of 13, and the loop
    // ends. Empty entries are skipped, so they do not stand for the current folder as they do in a
    // shell.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + word;
            if (is_executable_file(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

// Rounds down, so less than a millisecond left already counts as time up.
int ms_until(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    // The -1 marks the end as closed, which lets run_program test it in its loop and close it
    // again without harm.
    fd = -1;
}

} // namespace

// Splits much as a shell does, without expanding anything: `lp -t "My job"` gives lp, -t and My
// job. A backslash keeps the next character as it is, except inside single quotes, where it is
// plain text.
std::vector<std::string> program_words(const std::string& setting) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    char quote = 0;
    for (size_t i = 0; i < setting.size(); ++i) {
        char c = setting[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else if (c == '\\' && quote == '"' && i + 1 < setting.size()) {
                word.push_back(setting[++i]);
            } else {
                word.push_back(c);
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            // Noted at the opening quote, so that "" yields an empty word instead of none.
            in_word = true;
        } else if (c == '\\' && i + 1 < setting.size()) {
            word.push_back(setting[++i]);
            in_word = true;
        } else if (c == ' ' || c == '\t') {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word.push_back(c);
            in_word = true;
        }
    }
    // An unclosed quote voids the whole setting; run_program answers an empty list with NotFound.
    if (quote) return {};
    if (in_word) words.push_back(word);
    return words;
}

bool program_exists(const std::string& word) {
    return !program_path(word).empty();
}

RunResult run_program(const std::vector<std::string>& words, const std::string& input,
                      size_t max_bytes, int timeout_ms) {
    RunResult result;
    const std::string path = words.empty() ? std::string() : program_path(words[0]);
    if (path.empty()) {
        result.outcome = RunOutcome::NotFound;
        return result;
    }
    // Standard input is a socket, so that writing to a program that has gone never raises
    // SIGPIPE (send with MSG_NOSIGNAL); standard output is a pipe.
    int in_pair[2] = {-1, -1}, out_pipe[2] = {-1, -1};
    // Close-on-exec keeps these descriptors out of the started program, while the copies made by
    // dup2 below stay open in it. If the program inherited our end of the socket, it would never
    // see its input end.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in_pair) != 0) return result;
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
        ::close(in_pair[0]);
        ::close(in_pair[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_pair[1], 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored in a started program, and so does a blocked one. SIGPIPE is
    // put back to its default and the mask is emptied, so the program starts with neither.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setpgroup(&attr, 0); // its own group, so a time-out ends all it started
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                        POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv;
    // argv borrows the text of `path` and `words`, which must stay unchanged until the spawn. The
    // program sees its resolved path as argv[0].
    argv.push_back(const_cast<char*>(path.c_str()));
    for (size_t i = 1; i < words.size(); ++i)
        argv.push_back(const_cast<char*>(words[i].c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The child's ends are closed next in this process; while we held the pipe's writing end,
    // reading would never reach the end of the output.
    int to_child = in_pair[0], from_child = out_pipe[0];
    ::close(in_pair[1]);
    ::close(out_pipe[1]);
    if (spawned != 0) {
        close_fd(to_child);
        close_fd(from_child);
        return result;
    }
    ::fcntl(to_child, F_SETFL, ::fcntl(to_child, F_GETFL) | O_NONBLOCK);
    // A time-out of zero or less still starts the program, then stops it at the first check.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeout_ms));
    size_t sent = 0;
    if (input.empty()) close_fd(to_child);
    bool timed_out = false;
    // Reading and writing take turns in one loop. Sending all the input first could hang both
    // sides, with the program stuck on a full output pipe and no longer reading.
    while (from_child >= 0) {
        const int left = ms_until(deadline);
        if (left == 0) {
            timed_out = true;
            break;
        }
        pollfd fds[2];
        int n = 0;
        fds[n++] = {from_child, POLLIN, 0};
        if (to_child >= 0) fds[n++] = {to_child, POLLOUT, 0};
        // Waits at most 20 ms at a time, so the windows are painted even while the program is
        // silent.
        int ready = ::poll(fds, nfds_t(n), std::min(left, 20));
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buffer[4096];
            ssize_t got = ::read(from_child, buffer, sizeof buffer);
            if (got > 0) {
                // Output past the limit is read and dropped, so the program does not block on a
                // full pipe. With a limit of 5000, two reads of 4096 keep 4096 and then 904 bytes,
                // and `truncated` is set.
                size_t room =
                    max_bytes > result.output.size() ? max_bytes - result.output.size() : 0;
                result.output.append(buffer, std::min(room, size_t(got)));
                if (size_t(got) > room) result.truncated = true;
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                close_fd(from_child);
            }
        }
        // The second poll slot is filled only while input remains, hence the test of `n`.
        if (to_child >= 0 && n == 2 && (fds[1].revents & (POLLOUT | POLLHUP | POLLERR))) {
            ssize_t put = ::send(to_child, input.data() + sent, input.size() - sent, MSG_NOSIGNAL);
            if (put > 0) sent += size_t(put);
            // A program may stop reading early; the rest of the input is then dropped and its
            // output is still collected.
            if (sent >= input.size() || (put < 0 && errno != EAGAIN && errno != EINTR)) {
                ::shutdown(to_child, SHUT_WR);
                close_fd(to_child);
            }
        }
        keep_windows_painted();
    }
    close_fd(to_child);
    close_fd(from_child);
    // The output has ended; the program is given the time that is left to exit.
    int status = 0;
    pid_t done = 0;
    while (!timed_out) {
        done = ::waitpid(pid, &status, WNOHANG);
        // An error other than an interruption leaves no exit status to read, and the run ends as
        // Failed.
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (ms_until(deadline) == 0) {
            timed_out = true;
            break;
        }
        ::poll(nullptr, 0, 10);
        keep_windows_painted();
    }
    // The negative id signals the whole process group. The wait afterwards collects the killed
    // program, which would otherwise remain as a zombie, and partial output is thrown away.
    if (timed_out) {
        ::kill(-pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.outcome = RunOutcome::TimedOut;
        result.output.clear();
        return result;
    }
    // A program ended by a signal has no exit code and counts as Failed; one that exits with 3 is
    // Exited with code 3.
    if (done == pid && WIFEXITED(status)) {
        result.outcome = RunOutcome::Exited;
        result.exit_code = WEXITSTATUS(status);
    } else {
        result.outcome = RunOutcome::Failed;
    }
    return result;
}

} // namespace platform
