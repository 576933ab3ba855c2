// The whole import of an item file: 10,000 tab-delimited lines read, checked and written as new
// records, then the same lines again as stock additions (a history line each), with the report,
// and 100,000 new records; beside them the plain writes of as many new files, and plain replaces
// of as many stored ones. Goal: 1 s per 10,000 lines (100,000 items in 10 s on ext4).
#include "exchange/file_import.h"

#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "storage/field_grid.h"
#include "storage/tab_import.h"

#include "offscreen_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int kLines = 10000;

std::string item_file(int lines = kLines) {
    std::string text = "Item ID\tDescription\tPrice 1\t\t\t\t\tTaxable\tStock\tCategory\r\n";
    for (int i = 0; i < lines; ++i)
        text += "ITEM" + std::to_string(100000 + i) + "\tImported item " + std::to_string(i) +
                "\t" + std::to_string(i % 97) + ".95\t\t\t\t\tY\t" + std::to_string(i % 50) +
                "\tInventory\r\n";
    return text;
}

void label_items() {
    const char* const labels[] = {"", "Item ID", "Description", "Price 1", "", "", "",
                                  "", "Taxable", "Stock",       "",        "", "", "",
                                  "", "Category"};
    for (int f = 0; f < int(std::size(labels)); ++f)
        g_field_label_A[size_t(f)][kItemsTab] = labels[f];
}

// "of_plain" is the import's time over that of its anchor in the same run: plain writes of as
// many new files of a record's size (temporary, rename), beside it in the same folder's place.
void BM_ImportItemFile(benchmark::State& state) {
    const int lines = int(state.range(1));
    const std::string file = item_file(lines);
    label_items();
    gAT = kItemsTab;
    g_importmethod = kImportTabDelimited;
    std::optional<TempDatabase> db;
    using clock = std::chrono::steady_clock;
    clock::duration imported{}, plain{};
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        db.emplace(); // new records each round
        g_inventory_update_method = 0;
        if (state.range(0) != 0) import_bytes(file); // the records the stock lines update
        g_inventory_update_method = int16_t(state.range(0));
        state.ResumeTiming();
        const clock::time_point start = clock::now();
        import_bytes(file);
        imported += clock::now() - start;
        state.PauseTiming();
        if (g_last_import.created + g_last_import.changed != lines)
            state.SkipWithError("not every line was written");
        const std::string folder = db->home + "/plain";
        (void)platform::make_folder(folder);
        const std::string bytes(700, 'x');
        const clock::time_point alone = clock::now();
        for (int i = 0; i < lines; ++i)
            (void)platform::replace_file(folder + "/ITEM" + std::to_string(100000 + i), bytes);
        plain += clock::now() - alone;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * lines);
    state.counters["of_plain"] = double(imported.count()) / double(plain.count());
}
// Arguments: 0 new records, 1 the stock figures added to existing records; the lines.
BENCHMARK(BM_ImportItemFile)
    ->Args({0, kLines})
    ->Args({1, kLines})
    ->Args({0, 10 * kLines})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The floor beside it: 10,000 files of a record's size written plainly (temporary, rename).
void BM_PlainWrites(benchmark::State& state) {
    const std::string bytes(700, 'x');
    std::optional<TempDatabase> db;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        db.emplace();
        const std::string folder = db->home + "/plain";
        (void)platform::make_folder(folder);
        state.ResumeTiming();
        for (int i = 0; i < kLines; ++i)
            (void)platform::replace_file(folder + "/ITEM" + std::to_string(100000 + i), bytes);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
}
BENCHMARK(BM_PlainWrites)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor beside the stock additions: the same 10,000 files each replaced once more.
void BM_PlainReplaces(benchmark::State& state) {
    const std::string bytes(700, 'x');
    std::optional<TempDatabase> db;
    std::string folder;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        db.emplace();
        folder = db->home + "/plain";
        (void)platform::make_folder(folder);
        for (int i = 0; i < kLines; ++i)
            (void)platform::replace_file(folder + "/ITEM" + std::to_string(100000 + i), bytes);
        state.ResumeTiming();
        for (int i = 0; i < kLines; ++i)
            (void)platform::replace_file(folder + "/ITEM" + std::to_string(100000 + i), bytes);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
}
BENCHMARK(BM_PlainReplaces)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
