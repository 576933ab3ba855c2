// File maintenance at shop size: 100,000 item records (fields, kit components and 20 history
// lines each) cleared of stock, sales totals and history.
//
// Goal: the whole pass at most 60 s, each record replaced atomically under its lock, with the
// progress bar never standing still for a second (its longest wait is reported, in ticks). Beside
// it, its time over plain replaces of the same files, each read whole and written back with the
// bare system calls (of_plain).
#include "records/file_maintenance.h"
#include "common/folder_numbers.h"
#include "common/sheets.h"
#include "offscreen_main.h"
#include "platform/app.h"
#include "platform/plist.h"
#include "shell/globals.h"
#include "storage/day_totals.h"
#include "storage/folders.h"
#include "storage/record_cache.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kHistoryLines = 20;

void write_items() {
    const std::string dir = folder_path(kItemFolder);
    for (int n = 1; n <= kItems; ++n) {
        std::vector<std::string> fields(500 + kHistoryLines);
        char key[16];
        std::snprintf(key, sizeof key, "I%06d", n);
        fields[1] = key;
        fields[2] = "Item description number " + std::to_string(n);
        fields[9] = " 40";
        fields[27] = " 120.00";
        fields[28] = " 12";
        for (int k = 10; k <= 60; ++k)
            if (k != 27 && k != 28) fields[size_t(k)] = "text of field " + std::to_string(k);
        fields[301] = "COMPONENT";
        for (int h = 0; h < kHistoryLines; ++h)
            fields[size_t(500 + h)] = "10-Sale\t 1\t 3.95\t 3786543210\r";
        const std::string bytes = platform::plist_write_strings(fields);
        std::FILE* f = std::fopen((dir + "/" + fields[1]).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void BM_ClearItems(benchmark::State& state) {
    TempDatabase db;
    set_program_defaults();
    (void)MakeFolderRefs(kStartDocuments);
    write_items();
    searchfolder(0, kItemFolder, 0);
    g_clearfield_A = {};
    g_clearfield_A[6] = 1;
    g_clearfield_A[7] = 1;
    g_clearfield_A[10] = 1;
    MakeProgressWindow();
    double pass_s = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        clear_history_totals(1);
        pass_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["longest_bar_wait_ticks"] = double(clear_longest_bar_wait());
    // The plain anchor: every record file read whole and written back under a temporary name
    // that then takes its place, with the bare system calls.
    const std::string dir = folder_path(kItemFolder);
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> bytes(1 << 16);
    for (int n = 1; n <= kItems; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "I%06d", n);
        const std::string path = dir + "/" + key, tmp = dir + "/." + key + ".plain";
        const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) continue;
        const ssize_t got = ::read(in, bytes.data(), bytes.size());
        ::close(in);
        const int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out < 0) continue;
        const bool written = got > 0 && ::write(out, bytes.data(), size_t(got)) == got;
        ::close(out);
        if (!written || ::rename(tmp.c_str(), path.c_str()) != 0) ::unlink(tmp.c_str());
    }
    const double plain_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["plain_s"] = plain_s;
    state.counters["of_plain"] = pass_s / double(state.iterations()) / plain_s;
}
BENCHMARK(BM_ClearItems)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
