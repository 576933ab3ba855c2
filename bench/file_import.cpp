// The whole import of an item file: 10,000 tab-delimited lines read, checked and written as new
// records, then the same lines again as stock additions (a history line each), with the report;
// beside them the plain writes of as many new files, and plain replaces of as many stored ones.
#include "exchange/file_import.h"

#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "storage/field_grid.h"
#include "storage/tab_import.h"

#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int kLines = 10000;

std::string item_file() {
    std::string text = "Item ID\tDescription\tPrice 1\t\t\t\t\tTaxable\tStock\tCategory\r\n";
    for (int i = 0; i < kLines; ++i)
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

void BM_ImportItemFile(benchmark::State& state) {
    const std::string file = item_file();
    label_items();
    gAT = kItemsTab;
    g_importmethod = kImportTabDelimited;
    std::optional<TempDatabase> db;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        db.emplace(); // new records each round
        g_inventory_update_method = 0;
        if (state.range(0) != 0) import_bytes(file); // the records the stock lines update
        g_inventory_update_method = int16_t(state.range(0));
        state.ResumeTiming();
        import_bytes(file);
        if (g_last_import.created + g_last_import.changed != kLines)
            state.SkipWithError("not every line was written");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
}
// Argument 0: new records; 1: the stock figures added to existing records.
BENCHMARK(BM_ImportItemFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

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

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::app_init(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
