// The find window at shop size: 100,000 item records, the last of them carrying 1,000 history
// lines.
//
// Goals: a Find of an ID at most 50 ms (the lookup misses from the row after the last one found,
// wraps to row 1, the record is loaded and the item window drawn); a text found nowhere at most
// 50 ms (the row table, then the record folder, are asked).
#include "records/find_window.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "item_shop.h"
#include "offscreen_main.h"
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

using item_shop::item_key;
using item_shop::kItems;

struct Setup {
    TempDatabase db;
    Setup() {
        set_program_defaults();
        (void)MakeFolderRefs(kStartDocuments);
        platform::test_set_screen_size(1440, 900);
        item_shop::write_items(kItems, false);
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

OFFSCREEN_BENCHMARK_MAIN();
