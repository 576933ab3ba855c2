// Start-up to the drawn home window, for an empty database and a shop-size one (100,000 item and
// 20,000 contact records with their cache files), headless.
//
// Each start is a fresh process (this program run again with --start <home>), as a real start
// is: loading the libraries, the Qt application, the folder table, the preferences, the start-up
// command, the record caches and the home window all start from nothing. The clock runs from
// the moment the process is started until the home window is drawn and nothing more is queued.
// Both databases start in every iteration, side by side; the medians are reported, in
// wall-clock time and in processor time of the whole process. Goal: the shop-size start takes at
// most 1.5 times the empty one (counter vs_empty).
//
// Idle: a started program left alone for 10 seconds on the drawn home window (counted from 3
// seconds after it was drawn, once the start's own tail is over); the wake-ups of the
// whole process (every thread's voluntary context switches) are counted (counter wakeups_per_s),
// beside those of its anchor, an empty window left alone as long in a process of its own
// (anchor_per_s), and the loop passes. Goal: 2 wake-ups a second or fewer. The platform is
// offscreen unless QT_QPA_PLATFORM says otherwise (under an X server the replies of the display
// count too). BM_LogOnIdleWakeups does the same on the log-on window ("Session Control", its
// clock showing seconds) opened over the home window; the goal is the same.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "shell/startup.h"
#include "drawer/session_window.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/plist.h"
#include "platform/event_pump.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kItems = 100000;
constexpr int kContacts = 20000;
constexpr int kHomeWindow = 7;
constexpr int kMaxPasses = 1000; // a start that never settles is reported, not waited for

double clock_ms(clockid_t which) {
    timespec t{};
    ::clock_gettime(which, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// Points the special folders into a benchmark home (as TempDatabase made it).
void use_home(const std::string& home) {
    for (auto which : {platform::SpecialFolder::Documents, platform::SpecialFolder::Desktop,
                       platform::SpecialFolder::Preferences, platform::SpecialFolder::Shared})
        platform::set_special_folder(which, home + "/" + std::to_string(int(which)));
}

constexpr double kIdleSeconds = 10;
constexpr double kSettleSeconds = 3; // after the start, before the idle time is counted

// The wake-ups of this process so far: its threads' voluntary context switches, each a return
// from sleep.
long wakeups() {
    long total = 0;
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return -1;
    while (dirent* e = ::readdir(tasks)) {
        if (e->d_name[0] == '.') continue;
        const std::string status = std::string("/proc/self/task/") + e->d_name + "/status";
        std::FILE* f = std::fopen(status.c_str(), "r");
        if (!f) continue;
        char line[256];
        long n = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &n) == 1) total += n;
        std::fclose(f);
    }
    ::closedir(tasks);
    return total;
}

// The anchor, in the process run with --anchor: an empty window shown and left alone for
// kIdleSeconds; prints the wake-ups meanwhile.
int anchor_here() {
    int argc = 1;
    char name[] = "anchor";
    char* argv[] = {name, nullptr};
    platform::app_init(argc, argv);
    platform::create_window(1, platform::WindowKind::Document, platform::make_rect(40, 40, 640, 840),
                            "Empty");
    platform::show_window(1);
    platform::pump_events(30); // shown and drawn
    const long before = wakeups();
    platform::pump_events(uint32_t(kIdleSeconds * 60));
    std::printf("0 0 0 %ld\n", wakeups() - before);
    std::fflush(stdout);
    _exit(0);
}

// One start, in the process run with --start: prints the moment (monotonic clock) the home
// window was drawn and the process's processor time so far, in milliseconds. With `idle`, then
// leaves the program alone for kIdleSeconds and prints the loop passes it made meanwhile; with
// `logon` too, on the log-on window opened once the home window is drawn.
int start_here(const std::string& home, bool idle, bool logon = false) {
    use_home(home);
    int argc = 1;
    char name[] = "lorvik";
    char* argv[] = {name, nullptr};
    platform::app_init(argc, argv);
    platform::test_script_dialogs(true); // an unexpected alert must not hang the benchmark
    set_program_defaults();
    set_initial_passwords();
    std::string message;
    if (find_database_folder(message) != FolderSearch::Found || OpenDatabase() != 0) return 1;
    g_prefstring_A[kPrefCompanyName] =
        "Corner Cafe"; // a shop that is set up: no company-setup sheet
    queue_command(kStartupCommand);
    install_vectors();
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        main_loop_pass();
        if (window_state(kHomeWindow) != 0 && gWR == 0 && g_menuNum == 0) {
            std::printf("%.3f %.3f\n", clock_ms(CLOCK_MONOTONIC),
                        clock_ms(CLOCK_PROCESS_CPUTIME_ID));
            if (logon) {
                MakeSessionWindow();
                for (int more = 0; more < kMaxPasses; ++more) {
                    if (window_state(kSessionWindow) != 0 && gWR == 0) break;
                    main_loop_pass();
                }
                if (window_state(kSessionWindow) == 0) return 1;
            }
            if (idle) {
                // The start's own tail first (its worker threads ending, the first caches
                // written), then the idle time proper.
                const double settled = clock_ms(CLOCK_MONOTONIC) + kSettleSeconds * 1000;
                while (clock_ms(CLOCK_MONOTONIC) < settled)
                    main_loop_pass();
                long passes = 0;
                const long before = wakeups();
                const double until = clock_ms(CLOCK_MONOTONIC) + kIdleSeconds * 1000;
                for (; clock_ms(CLOCK_MONOTONIC) < until; ++passes)
                    main_loop_pass();
                std::printf("%ld %ld\n", passes, wakeups() - before);
            }
            std::fflush(stdout);
            _exit(0); // the measurement is taken; nothing to tidy
        }
    }
    return 1;
}

void write_records(int folder, int count, char prefix) {
    std::string dir = folder_path(folder);
    std::vector<std::string> fields(101);
    for (int n = 1; n <= count; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "%c%06d", prefix, n);
        fields[1] = key;
        fields[2] = "Record description number " + std::to_string(n);
        fields[3] = " " + std::to_string(n % 100) + ".95";
        for (int k = 4; k <= 40; ++k)
            fields[size_t(k)] = "text of field " + std::to_string(k);
        std::string bytes = platform::plist_write_strings(fields);
        std::FILE* f = std::fopen((dir + "/" + key).c_str(), "wb");
        if (!f) continue;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

struct Databases {
    TempDatabase empty;
    TempDatabase shop;
    Databases() {
        // `shop` was made last, so the folder table points into it: fill it and write its caches.
        write_records(kItemFolder, kItems, 'I');
        write_records(kContactFolder, kContacts, 'C');
        searchfolder(0, kContactFolder, 1);
        searchfolder(0, kItemFolder, 1);
        init_dynamic_arrays();
    }
};

Databases& databases() {
    static Databases d;
    return d;
}

// Milliseconds of one start: wall clock, and processor time of all the process's threads.
struct StartTimes {
    double wall = -1;
    double cpu = -1;
};

// Starts the program afresh on one database; negative times on failure. With `idle`, `passes`
// and `woken` receive the loop passes and the wake-ups of the idle time after the start; with
// `anchor` the process is the anchor's instead (only `woken` is set).
StartTimes start_once(const TempDatabase& db, bool idle = false, long* passes = nullptr,
                      long* woken = nullptr, bool anchor = false, bool logon = false) {
    StartTimes times;
    int out[2];
    if (::pipe(out) != 0) return times;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe";
    char flag[] = "--start";
    char idle_flag[] = "--idle";
    char anchor_flag[] = "--anchor";
    char logon_flag[] = "--logon";
    std::vector<char*> args{self.data(),
                            anchor  ? anchor_flag
                            : logon ? logon_flag
                            : idle  ? idle_flag
                                    : flag,
                            const_cast<char*>(db.home.c_str()), nullptr};
    double started = clock_ms(CLOCK_MONOTONIC);
    pid_t pid = -1;
    bool spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string reply;
    char buf[128];
    for (ssize_t n; spawned && (n = ::read(out[0], buf, sizeof buf)) > 0;)
        reply.append(buf, size_t(n));
    ::close(out[0]);
    if (spawned) ::waitpid(pid, nullptr, 0);
    double drawn = 0, cpu = 0;
    long idle_passes = -1, idle_wakeups = -1;
    const int read =
        std::sscanf(reply.c_str(), "%lf %lf %ld %ld", &drawn, &cpu, &idle_passes, &idle_wakeups);
    if (passes) *passes = idle_passes;
    if (woken) *woken = idle_wakeups;
    if (read >= 2) {
        times.wall = drawn - started;
        times.cpu = cpu;
    }
    return times;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartupToHomeWindow(benchmark::State& state) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Databases& d = databases();
    // The first start of an installation also makes its settings; the starts timed are later
    // ones, as a shop's every morning.
    if (start_once(d.empty).wall < 0 || start_once(d.shop).wall < 0)
        return state.SkipWithError("a start did not reach the home window");
    std::vector<double> empty_wall, shop_wall, empty_cpu, shop_cpu;
    for (auto _ : state) {
        StartTimes e = start_once(d.empty);
        StartTimes s = start_once(d.shop);
        if (e.wall < 0 || s.wall < 0) {
            state.SkipWithError("a start did not reach the home window");
            break;
        }
        empty_wall.push_back(e.wall);
        shop_wall.push_back(s.wall);
        empty_cpu.push_back(e.cpu);
        shop_cpu.push_back(s.cpu);
    }
    // Medians: a busy machine stretches single starts.
    state.counters["empty_ms"] = median(empty_wall);
    state.counters["shop_ms"] = median(shop_wall);
    state.counters["vs_empty"] = median(shop_wall) / median(empty_wall);
    state.counters["empty_cpu_ms"] = median(empty_cpu);
    state.counters["shop_cpu_ms"] = median(shop_cpu);
    state.counters["vs_empty_cpu"] = median(shop_cpu) / median(empty_cpu);
}
BENCHMARK(BM_StartupToHomeWindow)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

// The idle time of one window: the home window, or with `logon` the log-on window over it.
void idle_wakeups(benchmark::State& state, bool logon) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Databases& d = databases();
    long passes = -1, woken = -1, anchor = -1;
    for (auto _ : state) {
        if (start_once(d.shop, true, &passes, &woken, false, logon).wall < 0 || passes < 0 ||
            woken < 0)
            return state.SkipWithError("the idle run did not finish");
        (void)start_once(d.shop, false, nullptr, &anchor, true);
        if (anchor < 0) return state.SkipWithError("the anchor did not finish");
    }
    state.counters["wakeups_per_s"] = double(woken) / kIdleSeconds;
    state.counters["anchor_per_s"] = double(anchor) / kIdleSeconds;
    state.counters["passes_per_s"] = double(passes) / kIdleSeconds;
}

void BM_IdleWakeups(benchmark::State& state) {
    idle_wakeups(state, false);
}
BENCHMARK(BM_IdleWakeups)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_LogOnIdleWakeups(benchmark::State& state) {
    idle_wakeups(state, true);
}
BENCHMARK(BM_LogOnIdleWakeups)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0) return start_here(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], "--idle") == 0) return start_here(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "--anchor") == 0) return anchor_here();
    if (argc == 3 && std::strcmp(argv[1], "--logon") == 0) return start_here(argv[2], true, true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
