// The item window at shop size: 100,000 item records, an 80-cell item layout with the record's
// picture, and the item at row 50,000 carrying 1,000 history lines.
//
// Goals: MakeItemWindow on row 50,000 until the window is drawn at most 20 ms (the record read,
// the position and grid, the background, the controls, the picture and the fields); one record
// save of a changed field of that item (locked re-read, replace, row and key index in place) is
// reported beside it, and the drawing with the options window open (refilled after each).
#include "records/record_windows.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "item_shop.h"
#include "offscreen_main.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/plist.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/options_window.h"
#include "records/record_save.h"
#include "shell/globals.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using item_shop::item_key;
using item_shop::kItems;
constexpr int kShownRow = 50000;

struct Setup {
    TempDatabase db;
    Setup() {
        set_program_defaults();
        (void)MakeFolderRefs(kStartDocuments);
        platform::test_set_screen_size(1440, 900);
        item_shop::write_items(kShownRow, true);
        searchfolder(0, kItemFolder, 0);
        item_shop::item_layout();
        gEM = 1;
        gAT = kItemsTab;
    }
};

Setup& setup() {
    static auto s = std::make_unique<Setup>();
    return *s;
}

void BM_MakeItemWindow(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        g_last_record_A[1] = kShownRow;
        MakeItemWindow();
    }
}
BENCHMARK(BM_MakeItemWindow)->Unit(benchmark::kMillisecond);

// The same with the options window open: each drawing of the item refills it.
void BM_MakeItemWindowWithOptions(benchmark::State& state) {
    setup();
    g_last_record_A[1] = kShownRow;
    MakeItemWindow();
    BuildItemOptionsWnd();
    for (auto _ : state) {
        g_last_record_A[1] = kShownRow;
        MakeItemWindow();
    }
    platform::close_window(kOptionsWindow);
    g_windowopen_A[kOptionsWindow] = 0;
}
BENCHMARK(BM_MakeItemWindowWithOptions)->Unit(benchmark::kMillisecond);

void BM_RecordSave(benchmark::State& state) {
    setup();
    g_last_record_A[1] = kShownRow;
    MakeItemWindow();
    int k = 0;
    for (auto _ : state)
        (void)save_record(1, item_key(kShownRow), {{2, "Renamed " + std::to_string(++k)}});
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMillisecond);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
