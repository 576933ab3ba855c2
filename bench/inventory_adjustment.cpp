// Inventory adjustment at shop size: 100,000 item records and an open session journal of 100 or
// 10,000 lines.
//
// Goal: one adjustment (the item read, its stock saved under the record's lock, the journal line
// appended and flushed) at most 30 ms, and within twice the 100-line figure at 10,000 lines.
#include "records/inventory_adjustment.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/session_state.h"
#include "offscreen_main.h"
#include "platform/app.h"
#include "platform/plist.h"
#include "shell/globals.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/record_cache.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100000;

std::string item_key(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "I%06d", n);
    return key;
}

struct Setup {
    TempDatabase db;
    Setup() {
        set_program_defaults();
        (void)MakeFolderRefs(kStartDocuments);
        const std::string dir = folder_path(kItemFolder);
        for (int n = 1; n <= kItems; ++n) {
            std::vector<std::string> fields(101);
            fields[1] = item_key(n);
            fields[2] = "Item description number " + std::to_string(n);
            fields[9] = " 40";
            fields[31] = n % 2 ? "12" : "";
            for (int k = 10; k <= 60; ++k)
                if (k != 31) fields[size_t(k)] = "text of field " + std::to_string(k);
            const std::string bytes = platform::plist_write_strings(fields);
            std::FILE* f = std::fopen((dir + "/" + fields[1]).c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        searchfolder(0, kItemFolder, 0);
        g_current_clerk = "ANN";
    }
};

Setup& setup() {
    static auto s = std::make_unique<Setup>();
    return *s;
}

// A session journal of `lines` adjustment lines.
void journal_of(int lines) {
    std::string path;
    (void)folder_file_path(kSessionFolder, gSession_A[0], path);
    std::remove(path.c_str());
    dyn_empty(kJournalArray);
    for (int k = 0; k < lines; ++k)
        (void)adjust_stock(item_key(1 + k % kItems), kAdjustTransfer, "1", "", "");
}

void BM_Adjustment(benchmark::State& state) {
    setup();
    journal_of(int(state.range(0)));
    int n = 0;
    for (auto _ : state)
        if (adjust_stock(item_key(1 + (n++ * 7919) % kItems), kAdjustReceive, "3", "Delivery",
                         "R-1") != kAdjustDone)
            state.SkipWithError("not adjusted");
}
BENCHMARK(BM_Adjustment)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
