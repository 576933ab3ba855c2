// Selling by touch at the counter: the selling window at 1440 x 900 with the benchmarks' selling
// layout, a lines area and a 50-line order, and the order tab's pad (900 x 860) showing page 3
// as 8 rows of 10 over 200 defined item keys with prices and colours, 30 of them with pictures.
//
// BM_TapToLine is the release of a finger on a pad key, through the main loop: the release is
// delivered as a person's (the event filter and the mouse vector), and the loop's pass runs the
// pressed key, sells its item (the record read, priced, the line written) and redraws the window,
// so the port shows the new line when it ends. The press before it is not timed. The pump's
// wait is not timed either: a release the desktop delivers ends the wait at once.
// Goal: a median of 10 ms or less. The redraw is limited to what the line changed (counter
// "limited"); "of_plain" is the tap's time over its plain anchor's (plain_paint.h) in the same
// loop.
//
// Its shares: BM_KeyAction (click_to_add alone, from the touched cell to the line written),
// BM_Redraw (the pass's redraw of the selling window: layout, pad and lines) and BM_PadDraw
// (the pad alone).
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "layout/hit_testing.h"
#include "orders/add_item.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/tab_import.h"
#include "touchkeys/key_actions.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"

#include "offscreen_main.h"
#include "plain_paint.h"
#include "selling_layout.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 50;
constexpr int kKeys = 200;
constexpr int kPictures = 30;
constexpr int kPage = 3;
constexpr int kRows = 8;
constexpr int kColumns = 10;
constexpr int kFirstKey = 20; // the order window pad's first key cell
constexpr int kPadLayer = 18;
constexpr int kAreaCell = 100;
constexpr int kControlLayer = 13;
constexpr int kAreaTop = 20, kAreaLeft = 520, kAreaBottom = 880, kAreaRight = 1420;
constexpr int kTouchedSlot = 23; // row 3, column 4 of the grid

std::string item_id(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "TK%04d", n);
    return key;
}

void rect(int cell, int layer, int top, int left, int bottom, int right) {
    cell_at(cell, 0, layer) = int16_t(top);
    cell_at(cell, 1, layer) = int16_t(left);
    cell_at(cell, 2, layer) = int16_t(bottom);
    cell_at(cell, 3, layer) = int16_t(right);
}

void look(int cell, int layer, uint16_t back, uint16_t text, int format, int size) {
    for (int row = 0; row < 3; ++row) {
        color_at(cell, row, layer) = back;
        color_at(cell, row + 3, layer) = text;
    }
    wfield_at(cell, 3, layer) = int16_t(format);
    font_at(cell, 0, layer) = int16_t(platform::kArialFont);
    font_at(cell, 1, layer) = int16_t(size);
}

// The lines area of the order tab: 20 rows from y = 150, six columns.
void lines_area() {
    rect(80, 3, 120, 20, 150, 60);
    look(80, 3, 10000, 65535, 0, 14);
    rect(79, kControlLayer, 150, 20, 750, 500);
    look(73, 3, 65535, 40000, 0, 12);
    const int columns[] = {40, 41, 42, 43, 44, 49};
    const int lefts[] = {60, 110, 180, 330, 400, 450};
    const int formats[] = {4, 0, 0, 3, 3, 0};
    for (int k = 0; k < 6; ++k) {
        rect(columns[k], 3, 0, lefts[k], 20, lefts[k] + 65);
        look(columns[k], 3, 65535, 0, formats[k], 13);
        font_at(columns[k], 3, 3) = 1;
    }
}

// The key cells as the pad lays them out (the grid of rows x columns inside the area), for a
// pad drawing that has not laid them out.
void lay_out_keys() {
    const int width = kAreaRight - kAreaLeft, height = kAreaBottom - kAreaTop;
    const int key_h = (height - 15 - 15 * kRows) / kRows;
    const int key_w = (width - 15 - 15 * kColumns) / kColumns;
    for (int i = 0; i < kRows * kColumns; ++i) {
        const int top = kAreaTop + 30 + (i / kColumns) * (key_h + 10);
        const int left = kAreaLeft + 15 + (i % kColumns) * (key_w + 15);
        rect(kFirstKey + i, kPadLayer, top, left, top + key_h, left + key_w);
    }
}

struct Counter {
    TempDatabase db;
    std::vector<std::string> order; // the 50-line order as the invoice list holds it
    int tap_h = 0, tap_v = 0;
    uint32_t ticks = 100000;

    Counter() {
        set_program_defaults();
        (void)MakeFolderRefs(kStartDocuments);
        platform::test_set_screen_size(1440, 900);
        platform::install_event_filter();
        install_vectors();

        // Items, and the keys that sell them.
        for (int n = 1; n <= kKeys; ++n) {
            CFIndexClear(kPreferenceList);
            CFIndexSet(kPreferenceList, 1, item_id(n));
            CFIndexSet(kPreferenceList, 2, "Touch item " + std::to_string(n));
            CFIndexSet(kPreferenceList, 3, " " + std::to_string(n % 20) + ".50");
            CFIndexSet(kPreferenceList, 8, "1");
            CFIndexSet(kPreferenceList, 13, "Cafe");
            CFIndexSet(kPreferenceList, 403, "0000000000000");
            (void)save_list(kPreferenceList, item_id(n), kItemFolder);
        }
        init_dynamic_arrays();
        searchfolder(0, kItemFolder, 0);
        CFIndexClear(kTouchKeyList);
        CFIndexSet(kTouchKeyList, kPage * 100 + 10, std::to_string(kRows));
        CFIndexSet(kTouchKeyList, kPage * 100 + 11, std::to_string(kColumns));
        for (int n = 1; n <= kKeys; ++n) {
            std::string fields[31];
            fields[1] = item_id(n);
            fields[2] = "Touch " + std::to_string(n);
            fields[3] = " " + std::to_string(n % 20) + ".50";
            fields[9] = std::to_string(2 + n % 10);
            fields[26] = "1";
            fields[29] = "1";
            if (n <= kPictures) fields[22] = "key" + std::to_string(n) + ".png";
            std::string joined;
            for (int k = 1; k <= 30; ++k)
                joined += fields[k] + "\t";
            CFIndexSet(kTouchKeyList, kPage * 100 + kFirstKey + n - 1, joined);
        }
        for (int n = 1; n <= kPictures; ++n) {
            std::string path;
            (void)folder_file_path(kPictureFolder, "key" + std::to_string(n) + ".png", path);
            const int port = platform::create_offscreen_port(120, 80);
            platform::set_port(port);
            platform::fill_rect(platform::port_rect(),
                                platform::RGBColor{uint16_t(2000 * n), 30000, 50000});
            platform::save_port_image(port, path);
            platform::dispose_offscreen_port(port);
        }

        platform::create_window(kSellingWindow, platform::WindowKind::Document,
                                platform::make_rect(0, 0, 900, 1440), "Order");
        g_windowopen_A[kSellingWindow] = kWindowOpen;
        platform::select_window(kSellingWindow);
        gactiveWnd = kSellingWindow;
        gAT = kSalesOrderTab;
        gAA = 1;
        bench_layout::build_layout();
        lines_area();
        rect(kAreaCell, kControlLayer, kAreaTop, kAreaLeft, kAreaBottom, kAreaRight);
        look(kAreaCell, kControlLayer, 60000, 0, 0, 14);
        g_pref_A[kPrefTouchPadInOrder] = 1;
        g_keypad_page = gOrderkeypad_page = kPage;

        g_current_clerk = "Ann";
        g_nocashacount = 1;
        start_new_order();
        for (int n = 1; n <= kLines; ++n) {
            g_itemqty = "1";
            build_transaction(itemRecord(item_id(100 + n)), 1); // none is the touched key's
        }
        g_program_active = 1;

        // The first redraw lays the pad out; without a pad drawing the keys are placed here.
        platform::set_port_window(kSellingWindow);
        print_window(kSellingWindow);
        order = gStringList_A[size_t(g_invoice_array)]; // as drawn: its fields' mirror filled
        if (cell_at(kFirstKey, 2, kPadLayer) <= cell_at(kFirstKey, 0, kPadLayer)) lay_out_keys();
        tap_h = (cell_at(kFirstKey + kTouchedSlot, 1, kPadLayer) +
                 cell_at(kFirstKey + kTouchedSlot, 3, kPadLayer)) /
                2;
        tap_v = (cell_at(kFirstKey + kTouchedSlot, 0, kPadLayer) +
                 cell_at(kFirstKey + kTouchedSlot, 2, kPadLayer)) /
                2;
    }

    // Back to the 50-line order, a second after the last tap (so no tap is a double click).
    void ready() {
        ticks += 60;
        platform::test_set_ticks(ticks);
        gStringList_A[size_t(g_invoice_array)] = order;
        g_next_item_to_add = kLines + 1;
        g_itemqty = "1";
        g_itemread = 0;
        g_keypad_page = gOrderkeypad_page = kPage;
        gTPoffset = 0;
        gWR = 0;
    }

    // The finger down on the key and the press's pass (the key shows pressed).
    void press() {
        platform::test_set_mouse(kSellingWindow, tap_h, tap_v, true);
        platform::test_mouse_down(kSellingWindow, tap_h, tap_v);
        main_loop_pass();
    }
};

Counter& counter() {
    static auto c = std::make_unique<Counter>();
    return *c;
}

void BM_TapToLine(benchmark::State& state) {
    Counter& c = counter();
    PlainPaint plain(1440, 900);
    double tapped = 0, anchor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.ready();
        c.press();
        anchor += plain.paint_ms();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        platform::test_set_mouse(kSellingWindow, c.tap_h, c.tap_v, false);
        platform::test_mouse_up(kSellingWindow, c.tap_h, c.tap_v);
        check_events();
        tapped += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                      .count();
    }
    state.counters["of_plain"] = tapped / anchor;
    state.counters["limited"] = last_redraw_limited() ? 1 : 0;
    if (g_next_item_to_add != kLines + 2) state.SkipWithError("the tap sold no line");
    if (gWR != 0) state.SkipWithError("the line was left for a later pass");
}
BENCHMARK(BM_TapToLine)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_KeyAction(benchmark::State& state) {
    Counter& c = counter();
    for (auto _ : state) {
        state.PauseTiming();
        c.ready();
        gTPClicked = 1;
        state.ResumeTiming();
        click_to_add(kFirstKey + kTouchedSlot, kTouchFromOrderWindow);
    }
    if (g_next_item_to_add != kLines + 2) state.SkipWithError("the key sold no line");
}
BENCHMARK(BM_KeyAction)->Unit(benchmark::kMicrosecond);

void BM_Redraw(benchmark::State& state) {
    Counter& c = counter();
    c.ready();
    for (auto _ : state) {
        gWR = 1;
        refreshmain();
    }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

void BM_PadDraw(benchmark::State& state) {
    Counter& c = counter();
    c.ready();
    platform::set_port_window(kSellingWindow);
    for (auto _ : state) {
        gTKWindow = 1;
        NewKeypad(kFirstKey, kAreaCell, 0, 20, kPage);
    }
}
BENCHMARK(BM_PadDraw)->Unit(benchmark::kMillisecond);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
