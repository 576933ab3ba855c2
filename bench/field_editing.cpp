// Typing into the item window at shop size: 100,000 item records, an 80-cell item layout with
// the record's picture, and the item at row 50,000 carrying 1,000 history lines and auto-pricing
// (prices 2-4 follow price 1).
//
// Goals: a key typed into the edit field (control 99) at most 100 us of program time (the key
// through the program's key handling and filter into the field; no redraw or save per key;
// "of_plain" is its time over a plain paint of one text in a box the field's size, plain_paint.h,
// key by key in the same run); Tab
// from price 1 at most 20 ms (the edit's end with auto-pricing, the locked save, the one redraw
// and the next field opened).
#include "records/field_editing.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "drawer/edit_mode.h"
#include "item_shop.h"
#include "offscreen_main.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/plist.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/record_save.h"
#include "records/record_windows.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "plain_paint.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using item_shop::kItems;
constexpr int kShownRow = 50000;
// Auto-pricing on, prices follow price 1, prices 2-4 at 10, 20 and 30 % off.
const std::string kAutoPricing = "00000000100010010203000000000000000000000000000000";

struct Setup {
    TempDatabase db;
    Setup() {
        set_program_defaults();
        (void)MakeFolderRefs(kStartDocuments);
        platform::test_set_screen_size(1440, 900);
        item_shop::write_items(kShownRow, true, {{403, kAutoPricing}});
        searchfolder(0, kItemFolder, 0);
        item_shop::item_layout();
        gEM = 1;
        gAT = kItemsTab;
        platform::install_event_filter();
        install_vectors();
        g_last_record_A[1] = kShownRow;
        MakeItemWindow();
        platform::test_pump_events(50);
    }
};

Setup& setup() {
    static auto s = std::make_unique<Setup>();
    return *s;
}

void BM_KeyIntoEditField(benchmark::State& state) {
    setup();
    EditField(2);
    const platform::Rect field = platform::control_bounds(kItemsWindow, kEditFieldControl);
    PlainPaint plain(std::max(field.right - field.left, 100), std::max(field.bottom - field.top, 20),
                     1, 1, 0);
    int typed = 0;
    double keyed = 0, anchor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        anchor += plain.paint_ms();
        if (++typed % 100 == 0) platform::set_control_text(kItemsWindow, kEditFieldControl, "");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        platform::test_press_key(kItemsWindow, 'x');
        keyed += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    state.counters["of_plain"] = keyed / anchor;
    ClearEdit(kItemsWindow, 0);
}
BENCHMARK(BM_KeyIntoEditField)->Unit(benchmark::kMicrosecond);

void BM_TabFromPrice1(benchmark::State& state) {
    setup();
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EditField(3);
        platform::set_control_text(kItemsWindow, kEditFieldControl, std::to_string(10 + ++k % 50));
        state.ResumeTiming();
        platform::test_press_key(kItemsWindow, 9);
        state.PauseTiming();
        ClearEdit(kItemsWindow, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TabFromPrice1)->Unit(benchmark::kMillisecond);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
