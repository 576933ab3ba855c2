// Layout-mode speed on the 1440 x 900 selling-window layout: an arrow-key nudge from the key to
// the redrawn port (goal 10 ms; "of_plain" is its time over a plain paint of the window's size,
// plain_paint.h, nudge by nudge in the same run), one selection pass with its frames (goal 2 ms), and an
// attribute item on a select-all of every cell, redraw included (goal 12 ms).
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/toolbar_state.h"
#include "designer/cell_attributes.h"
#include "designer/cell_selection.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/events.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "storage/preferences.h"

#include "offscreen_main.h"
#include "plain_paint.h"
#include "selling_layout.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using bench_layout::kControlLayer;
using bench_layout::kDataLayer;
using bench_layout::open_in_layout_mode;

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    open_in_layout_mode();
}

void BM_NudgeToRedrawnPort(benchmark::State& state) {
    set_up();
    g_lastcell = 12;
    g_the_layer = kDataLayer;
    g_Select_all = 0;
    bool right = true;
    PlainPaint plain(1440, 900);
    double nudged = 0, anchor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        anchor += plain.paint_ms();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        platform::release_all_keys();
        platform::set_key_held(right ? platform::kVKRightArrow : platform::kVKLeftArrow, true);
        check_keys(1);
        nudged += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                      .count();
        right = !right;
    }
    state.counters["of_plain"] = nudged / anchor;
}
BENCHMARK(BM_NudgeToRedrawnPort)->Unit(benchmark::kMillisecond);

void BM_SelectionPass(benchmark::State& state) {
    set_up();
    g_Select_all = 1;
    cell_at(kSelectionRectCell, 0, kDataLayer) = int16_t(g_toolbar_top + 5);
    cell_at(kSelectionRectCell, 1, kDataLayer) = 5;
    cell_at(kSelectionRectCell, 2, kDataLayer) = 900;
    cell_at(kSelectionRectCell, 3, kDataLayer) = 1440;
    for (auto _ : state) {
        g_check_selectall = 0;
        select_fields(kDataLayer, 1);
    }
}
BENCHMARK(BM_SelectionPass)->Unit(benchmark::kMillisecond);

void BM_AttributeOnSelectAll(benchmark::State& state) {
    set_up();
    select_all_fields(kDataLayer);
    for (auto _ : state) {
        menu_attributes(26, kDataLayer); // box style 10 on every selected cell
        gactiveWnd = 1;
        RefreshWindow();
    }
}
BENCHMARK(BM_AttributeOnSelectAll)->Unit(benchmark::kMillisecond);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
