// The find window at shop size: 100,000 item records, the last of them carrying 1,000 history
// lines.
//
// Goals: a Find of an ID at most 50 ms (the lookup misses from the row after the last one found,
// wraps to row 1, the record is loaded and the item window drawn); a text found nowhere at most
// 50 ms (the row table, then the record folder, are asked).
#include "records/find_window.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/plist.h"
#include "platform/testing_gui.h"
#include "records/record_windows.h"
#include "shell/globals.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/record_cache.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kHistoryLines = 1000;

std::string item_key(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "I%06d", n);
    return key;
}

void write_items() {
    const std::string dir = folder_path(kItemFolder);
    for (int n = 1; n <= kItems; ++n) {
        std::vector<std::string> fields(n == kItems ? 500 + kHistoryLines : 101);
        fields[1] = item_key(n);
        fields[2] = "Item description number " + std::to_string(n);
        fields[3] = " " + std::to_string(n % 100) + ".95";
        fields[9] = " " + std::to_string(n % 40);
        for (int k = 10; k <= 60; ++k)
            fields[size_t(k)] = "text of field " + std::to_string(k);
        if (n == kItems)
            for (int h = 0; h < kHistoryLines; ++h)
                fields[size_t(500 + h)] = "10-Sell\tItem\t 3.95\t 3.95\t\t_SALES\t\t\t 1\tAnn\t1\t"
                                          "10-Sell\t\t 3786543210\t" +
                                          std::to_string(h) + "\t\t\t\t\t\r";
        const std::string bytes = platform::plist_write_strings(fields);
        std::FILE* f = std::fopen((dir + "/" + fields[1]).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

struct Setup {
    TempDatabase db;
    Setup() {
        set_program_defaults();
        (void)MakeFolderRefs(kStartDocuments);
        platform::test_set_screen_size(1440, 900);
        write_items();
        searchfolder(0, kItemFolder, 0);
        g_totalfields = 100;
        gAT = kItemsTab;
        build_findwindow();
    }
};

Setup& setup() {
    static auto s = std::make_unique<Setup>();
    return *s;
}

void BM_FindAnId(benchmark::State& state) {
    setup();
    gAT = kItemsTab;
    platform::set_control_text(kFindWindow, 504, item_key(kItems));
    handle_find_window(501);
    for (auto _ : state)
        handle_find_window(501); // find again: a miss from the row after it, then the wrap
    state.counters["found"] = double(g_total_found);
}
BENCHMARK(BM_FindAnId)->Unit(benchmark::kMillisecond);

void BM_FindNowhere(benchmark::State& state) {
    setup();
    gAT = kItemsTab;
    int k = 0;
    for (auto _ : state) {
        platform::set_control_text(kFindWindow, 504, "NOWHERE-" + std::to_string(++k));
        handle_find_window(501);
    }
}
BENCHMARK(BM_FindNowhere)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::app_init(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
