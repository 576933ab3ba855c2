// Rebuilding a field value list ("Rebuild field data list") at 10,000 and 100,000 items.
//
// Goal: within 1.5 times the record cache's rebuild reading the same files (the item folder
// scan). Both are timed in the same loop; counter vs_cache is the rebuild's time over the scan's.
// The field holds 50 distinct values, so every record is read (the 2000-value limit is not hit).
#include "designer/field_value_lists.h"

#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "platform/plist.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"

#include "program_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDepartmentField = 13;

struct Shop : TempDatabase {
    explicit Shop(int items) : count(items) {
        init_dynamic_arrays();
        const std::string dir = folder_path(kItemFolder);
        for (int n = 1; n <= items; ++n) {
            char key[16];
            std::snprintf(key, sizeof key, "I%06d", n);
            std::vector<std::string> fields(101);
            fields[1] = key;
            fields[2] = "Item description number " + std::to_string(n);
            fields[3] = " " + std::to_string(n % 100) + ".95";
            for (int k = 5; k <= 40; ++k)
                fields[size_t(k)] = "text of field " + std::to_string(k);
            fields[kDepartmentField] = "Department " + std::to_string(n % 50);
            const std::string bytes = platform::plist_write_strings(fields);
            std::FILE* f = std::fopen((dir + "/" + key).c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        searchfolder(0, kItemFolder, 0); // the rows; also warms the disk cache
        set_field_label(kDepartmentField, 1, "Department");
    }
    int count;
};

std::unique_ptr<Shop>& shop() {
    static std::unique_ptr<Shop> s;
    return s;
}

void BM_RebuildFieldList(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int items = int(state.range(0));
    if (!shop() || shop()->count != items) {
        shop().reset();
        shop() = std::make_unique<Shop>(items);
    }
    gAT = 1;
    g_lastcell = kDepartmentField;
    Clock::duration rebuilding{}, scanning{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        MakeFieldList(0, "Department.idx");
        const auto t1 = Clock::now();
        searchfolder(0, kItemFolder, 0);
        const auto t2 = Clock::now();
        rebuilding += t1 - t0;
        scanning += t2 - t1;
    }
    CFIndexClear(0);
    const int err = open_list(23, 0, "Department.idx");
    if (err != 0 || CFIndexGet(0, 50).empty() || !CFIndexGet(0, 51).empty())
        state.SkipWithError(("the list does not hold the 50 departments: " + std::to_string(err) +
                             " " + std::to_string(CFIndexCount(0)) + " rows " +
                             std::to_string(gDBCount_A[1]))
                                .c_str());
    CFIndexClear(0);
    const double n = double(state.iterations());
    state.counters["rebuild_ms"] =
        std::chrono::duration<double, std::milli>(rebuilding).count() / n;
    state.counters["cache_scan_ms"] =
        std::chrono::duration<double, std::milli>(scanning).count() / n;
    state.counters["vs_cache"] = double(rebuilding.count()) / double(scanning.count());
}
BENCHMARK(BM_RebuildFieldList)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

PROGRAM_BENCHMARK_MAIN();
