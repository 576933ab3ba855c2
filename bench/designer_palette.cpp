// Layout-mode speed on the 1440 x 900 selling-window layout: one step of the palette's size
// slider (rescale from the undo copy, bindings, the order layout's copy, redraw; goal 12 ms), and
// a style or colour item on a select-all of every cell, redraw included (goal 12 ms).
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "designer/cell_colours.h"
#include "designer/cell_selection.h"
#include "designer/cell_styles.h"
#include "designer/layout_palette.h"
#include "designer/palette_actions.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"

#include "offscreen_main.h"
#include "selling_layout.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using bench_layout::kDataLayer;
using bench_layout::open_in_layout_mode;

constexpr int kSizeSlider = 4319;

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    open_in_layout_mode();
    make_layout_palette();
    g_windowopen_A[kLayoutPaletteWindow] = 1;
    build_layoutbuttons(kLayoutPaletteWindow);
    build_designer_menus();
    save_layoutmode(gAT, kUndoLayer);
}

void BM_SizeSliderStep(benchmark::State& state) {
    set_up();
    bool larger = true;
    for (auto _ : state) {
        platform::set_control_value(kLayoutPaletteWindow, kSizeSlider, larger ? 150 : 100);
        buttonsLayout(kSizeSlider);
        gactiveWnd = 1;
        RefreshWindow();
        larger = !larger;
    }
}
BENCHMARK(BM_SizeSliderStep)->Unit(benchmark::kMillisecond);

void BM_StyleOnSelectAll(benchmark::State& state) {
    set_up();
    select_all_fields(kDataLayer);
    g_the_layer = kDataLayer;
    for (auto _ : state) {
        MenuStyle(2, kDataLayer); // bold on every selected cell, off on the next
        gactiveWnd = 1;
        RefreshWindow();
    }
}
BENCHMARK(BM_StyleOnSelectAll)->Unit(benchmark::kMillisecond);

void BM_ColourOnSelectAll(benchmark::State& state) {
    set_up();
    select_all_fields(kDataLayer);
    g_the_layer = kDataLayer;
    int item = 1;
    for (auto _ : state) {
        MenuColor(int16_t(item), kDataLayer);
        gactiveWnd = 1;
        RefreshWindow();
        item = item % 8 + 1;
    }
}
BENCHMARK(BM_ColourOnSelectAll)->Unit(benchmark::kMillisecond);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
