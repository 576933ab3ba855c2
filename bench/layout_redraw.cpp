// One redraw of a 1440 x 900 selling-window layout, drawn into window 1's port as the window's
// redraw draws it: every data cell through print_field, then the command layer through
// print_commands. The layout has 100 data cells of mixed kinds, entry formats, shapes, boxes and
// labels, and 50 buttons and box cells (shaded and rounded boxes among them).
//
// BM_Redraw draws inside one drawing batch, as the redraw does; BM_RedrawUnbatched draws each
// call with its own painter, for comparison. The goal is at most 8 ms per redraw.
#include "common/front_window.h"
#include "layout/command_buttons.h"
#include "layout/field_drawing.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"

#include "offscreen_main.h"
#include "selling_layout.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using bench_layout::build_layout;
using bench_layout::kControlLayer;
using bench_layout::kDataLayer;

void redraw() {
    for (int cell = 1; cell <= 141; ++cell)
        print_field(int16_t(cell), 1, kDataLayer);
    print_commands(kControlLayer);
}

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::create_window(1, platform::WindowKind::Document,
                            platform::make_rect(40, 0, 940, 1440), "Order");
    g_windowopen_A[1] = 1;
    gAT = 3;
    gAA = 1;
    build_layout();
}

void BM_Redraw(benchmark::State& state) {
    set_up();
    platform::set_port_window(1);
    for (auto _ : state) {
        platform::DrawingBatch batch;
        redraw();
    }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

void BM_RedrawUnbatched(benchmark::State& state) {
    set_up();
    platform::set_port_window(1);
    for (auto _ : state)
        redraw();
}
BENCHMARK(BM_RedrawUnbatched)->Unit(benchmark::kMillisecond);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
