// Graph drawing: the Graph window (window 40) at 1440 x 900 with a 36-month history, redrawn as
// its update event redraws it (FormatWnd), and one in-cell graph of 12 periods drawn into a
// 400 x 220 cell of the item window's port. The goals are at most 10 ms per window redraw and
// 1 ms per in-cell graph.
#include "common/dates.h"
#include "reports/graphs.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/list_files.h"

#include "offscreen_main.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kCell = 35;

void colours() {
    for (int layer : {kItemsLayer}) {
        for (int row = 0; row < 3; ++row)
            color_at(kCell, row, layer) = 62000;
        color_at(kCell, 5, layer) = 50000;
        font_at(kCell, 1, layer) = 12;
    }
}

void history() {
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 36; ++m)
        g_month_A[size_t(m + 1)] = kMonths[m % 12];
    CFIndexSet(kItemsTab, 1, "MUG-01");
    for (int k = 1; k <= 36; ++k)
        CFIndexSet(kItemsTab, 100 + k, std::to_string(20 + (k * 37) % 180) + ".00");
}

void BM_GraphWindow(benchmark::State& state) {
    gAT = kItemsTab;
    colours();
    history();
    platform::create_window(kGraphWindow, platform::WindowKind::Document,
                            platform::make_rect(0, 0, 900, 1440), "Graph");
    graph_item_data();
    for (auto _ : state)
        FormatWnd(kGraphWindow);
    platform::close_window(kGraphWindow);
}
BENCHMARK(BM_GraphWindow)->Unit(benchmark::kMillisecond);

void BM_GraphInCell(benchmark::State& state) {
    gAT = kItemsTab;
    colours();
    history();
    cell_at(kCell, 0, kItemsLayer) = 40;
    cell_at(kCell, 1, kItemsLayer) = 20;
    cell_at(kCell, 2, kItemsLayer) = 260;
    cell_at(kCell, 3, kItemsLayer) = 420;
    platform::create_window(kItemsWindow, platform::WindowKind::Document,
                            platform::make_rect(0, 0, 700, 1000), "Items");
    platform::set_port_window(kItemsWindow);
    for (auto _ : state)
        graph_item_data_in_cell(kCell, 0);
    platform::close_window(kItemsWindow);
}
BENCHMARK(BM_GraphInCell)->Unit(benchmark::kMicrosecond);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
