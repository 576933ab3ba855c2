// Saving and opening list files: an order-sized file (360 entries) and a record file (100
// fields), with and without the flush that money files take.
//
// Each order benchmark times its operation beside a plain anchor in the same loop, so that a
// busy machine slows both alike:
//   - saving: the anchor writes the same bytes to a temporary beside the file and renames it over
//     the file. Goal: saves_per_s at least 0.8 of plain_per_s on tmpfs, at least 1 / 1.2 of it on
//     a disk file system (counter vs_plain).
//   - opening: the anchor reads the file whole. Goal: 20,000 opens a second or more, plain and
//     accented/"&" orders alike (counter opens_per_s, beside plain_per_s).
// Run with TMPDIR=/dev/shm for tmpfs; the default temporary folder is on disk.
#include "storage/list_files.h"
#include "platform/files.h"
#include "storage/folders.h"

#include "program_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

TempDatabase& database() {
    static TempDatabase db;
    return db;
}

// An order-sized list: 360 TAB-separated lines. With `marked`, every line also holds an accented
// letter and an "&" (the slower paths of both conversions); without, plain text.
void fill_order(int list, bool marked) {
    CFIndexClear(list);
    std::string text = marked ? "\tCaf\x8E latte & cake\t 2\t 3.50\t 7.00\t1\t0\t"
                              : "\tCafe latte and cake\t 2\t 3.50\t 7.00\t1\t0\t";
    for (long k = 1; k <= 360; ++k)
        CFIndexSet(list, k,
                   "ITEM-" + std::to_string(k) + text + std::to_string(3000000000L + k) + "\tSale");
}

void fill_record(int list) {
    CFIndexClear(list);
    for (long k = 1; k <= 100; ++k)
        CFIndexSet(list, k, k % 3 ? "field value " + std::to_string(k) : std::string());
}

// The plain anchors: no names, no lookups, no parsing. A flushed replace also syncs the folder,
// as a durable rename needs.
void plain_replace(const std::string& path, const std::string& bytes, bool flush) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return;
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    if (flush) ::fsync(fd);
    ::close(fd);
    ::rename(tmp.c_str(), path.c_str());
    if (flush) {
        int dir = ::open(platform::parent_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
}

void plain_read(const std::string& path, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    bytes.resize(64 * 1024);
    ssize_t n = ::read(fd, bytes.data(), bytes.size());
    bytes.resize(n > 0 ? size_t(n) : 0);
    ::close(fd);
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_SaveOrder(benchmark::State& state) {
    database();
    bool flush = state.range(0) != 0;
    fill_order(5, state.range(1) != 0);
    std::string path, bytes;
    if (save_list(5, "Sale-00001", 20, flush) != 0 ||
        folder_file_path(20, "Sale-00001", path) != 0 ||
        platform::read_whole_file(path, bytes) != platform::kNoErr)
        return state.SkipWithError("order not saved");
    std::string anchor = path + "-plain"; // beside the order: the same folder walk
    Clock::duration saving{}, plain{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(save_list(5, "Sale-00001", 20, flush));
        auto t1 = Clock::now();
        plain_replace(anchor, bytes, flush);
        auto t2 = Clock::now();
        saving += t1 - t0;
        plain += t2 - t1;
    }
    double n = double(state.iterations());
    state.counters["saves_per_s"] = n / seconds(saving);
    state.counters["plain_per_s"] = n / seconds(plain);
    state.counters["vs_plain"] = seconds(plain) / seconds(saving);
}
BENCHMARK(BM_SaveOrder)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"flush", "marked"});

void BM_OpenOrder(benchmark::State& state) {
    database();
    fill_order(5, state.range(0) != 0);
    std::string path, bytes;
    if (save_list(5, "Sale-00002", 20) != 0 || folder_file_path(20, "Sale-00002", path) != 0)
        return state.SkipWithError("order not saved");
    Clock::duration opening{}, plain{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(open_list(20, 5, "Sale-00002"));
        auto t1 = Clock::now();
        plain_read(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
        auto t2 = Clock::now();
        opening += t1 - t0;
        plain += t2 - t1;
    }
    if (CFIndexCount(5) != 361) state.SkipWithError("the order did not read back whole");
    double n = double(state.iterations());
    state.counters["opens_per_s"] = n / seconds(opening);
    state.counters["plain_per_s"] = n / seconds(plain);
    state.counters["vs_plain"] = seconds(plain) / seconds(opening);
}
BENCHMARK(BM_OpenOrder)->Arg(0)->Arg(1)->ArgName("marked");

void BM_SaveRecord(benchmark::State& state) {
    database();
    fill_record(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(save_list(1, "ITEM-1", 7));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveRecord);

void BM_OpenRecord(benchmark::State& state) {
    database();
    fill_record(1);
    if (save_list(1, "ITEM-2", 7) != 0) return state.SkipWithError("record not saved");
    for (auto _ : state)
        benchmark::DoNotOptimize(open_list(7, 1, "ITEM-2"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenRecord);

// New records saved into a folder that already holds 10,000: each save looks the name up
// ignoring case (missing) and creates the file.
void BM_SaveNewRecordAmong10000(benchmark::State& state) {
    database();
    static bool filled = false;
    if (!filled) {
        fill_record(1);
        for (int i = 0; i < 10000; ++i)
            if (save_list(1, "OLD-" + std::to_string(i), 8) != 0)
                return state.SkipWithError("folder not filled");
        filled = true;
    }
    fill_record(1);
    long n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(save_list(1, "NEW-" + std::to_string(++n), 8));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveNewRecordAmong10000);

} // namespace

PROGRAM_BENCHMARK_MAIN();
