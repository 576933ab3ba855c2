// Importing a tab-delimited item file: 10,000 item lines (new records, then the same lines again
// as updates with a stock change and its history line).
#include "storage/tab_import.h"
#include "common/front_window.h"

#include "common/field_buffer.h"
#include "platform/files.h"
#include "storage/folders.h"

#include "program_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 10000;

std::vector<std::vector<std::string>> item_lines() {
    std::vector<std::vector<std::string>> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back({"ITEM" + std::to_string(100000 + i), "Imported item " + std::to_string(i),
                         std::to_string(i % 97) + ".95", "", "", "",
                         "Vendor " + std::to_string(i % 13), "Y", std::to_string(i % 50),
                         "Inventory"});
    return lines;
}

void import_all(const std::vector<std::vector<std::string>>& lines) {
    g_array_A[kLastRecordKeySlot].clear();
    for (const auto& columns : lines) {
        for (int k = 1; k <= 100; ++k)
            g_array_A[size_t(k)] = size_t(k) <= columns.size() ? columns[size_t(k) - 1] : "";
        import_to_file();
    }
}

void BM_ImportItemLines(benchmark::State& state) {
    const auto lines = item_lines();
    gAT = 1;
    g_importmethod = 6;
    for (int k = 1; k <= 100; ++k)
        g_field_import_A[size_t(k)] = int16_t(k);
    g_field_import_A[10] = 15;
    g_inventory_update_method = int16_t(state.range(0));
    std::optional<TempDatabase> db;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        db.emplace(); // new records each round
        if (state.range(0) != 0)
            import_all(lines); // the records exist before the stock lines update them
        state.ResumeTiming();
        import_all(lines);
    }

    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
}
// Argument 0: new records (stock replaced); 1: updates adding stock with a history line.
BENCHMARK(BM_ImportItemLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

PROGRAM_BENCHMARK_MAIN();
