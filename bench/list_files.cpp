// Saving and opening list files: an order-sized file (360 entries) and a record file (100
// fields), with and without the flush that money files take.
#include "storage/list_files.h"
#include "platform/files.h"
#include "storage/folders.h"

#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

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

void BM_SaveOrder(benchmark::State& state) {
    database();
    fill_order(5, state.range(1) != 0);
    bool flush = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(save_list(5, "Sale-00001", 20, flush));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveOrder)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"flush", "marked"});

void BM_OpenOrder(benchmark::State& state) {
    database();
    fill_order(5, state.range(0) != 0);
    if (save_list(5, "Sale-00002", 20) != 0) return state.SkipWithError("order not saved");
    for (auto _ : state)
        benchmark::DoNotOptimize(open_list(20, 5, "Sale-00002"));
    state.SetItemsProcessed(state.iterations());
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

BENCHMARK_MAIN();
