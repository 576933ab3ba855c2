// Item entry at shop size: 100,000 item records with 13-digit ids (made here, the item cache
// loaded), the Add to Order window open over the selling window, a 50-line order and the
// benchmarks' selling layout.
//
// BM_ScanToLine is a scanned id and its Return: the look-up, the pricing, the line, the reset of
// the window, the order's save handed to the writer, and the next main-loop pass with its redraw.
// Goal: a median of 5 ms or less. The redraw is limited to what the line changed (counter
// "limited"); "of_plain" is the scan's time over its plain anchor's (plain_paint.h) in the same
// loop. Its shares: BM_LookUp (the item file read), BM_Line (the line
// made from the priced item), BM_SaveOrder (flushed and not), BM_NextPass (the main-loop pass
// after the line, with the redraw it asks for) and BM_RedrawLayout (drawing the selling layout,
// the work of that redraw once the selling window draws itself).
//
// BM_OrdinaryKey is a digit reaching the key handler. Goal: 50 us or less.
#include "common/loop_requests.h"
#include "orders/item_entry.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/order_lines.h"
#include "common/session_state.h"
#include "layout/command_buttons.h"
#include "layout/field_drawing.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/plist.h"
#include "platform/queued_writes.h"
#include "platform/testing.h"
#include "platform/windows.h"
#include "shell/main_loop.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/tab_import.h"

#include "offscreen_main.h"
#include "plain_paint.h"
#include "selling_layout.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kLines = 50;

std::string item_key(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "4006381%06d", n);
    return key;
}

std::vector<std::string> item_record(int n) {
    std::vector<std::string> fields(404);
    fields[1] = item_key(n);
    fields[2] = "Item description number " + std::to_string(n);
    fields[3] = " " + std::to_string(n % 100) + ".95";
    fields[4] = " " + std::to_string(n % 37) + ".50";
    for (int k = 5; k <= 40; ++k)
        fields[size_t(k)] = "text of field " + std::to_string(k);
    fields[7] = "Sales";
    fields[8] = "1";
    fields[9] = "120";
    fields[10] = "4.10";
    fields[13] = "Grocery";
    fields[29] = "1";
    fields[30] = "Each";
    fields[403] = "0000000000000";
    return fields;
}

struct Shop : TempDatabase {
    std::vector<std::string> order; // the 50-line order as the invoice list holds it

    Shop() {
        const std::string dir = folder_path(kItemFolder);
        for (int n = 1; n <= kItems; ++n) {
            std::string bytes = platform::plist_write_strings(item_record(n));
            std::FILE* f = std::fopen((dir + "/" + item_key(n)).c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        init_dynamic_arrays();
        searchfolder(0, kItemFolder, 0);

        platform::create_window(kSellingWindow, platform::WindowKind::Document,
                                platform::make_rect(40, 0, 940, 1440), "Order");
        platform::select_window(kSellingWindow);
        g_windowopen_A[kSellingWindow] = kWindowOpen;
        gactiveWnd = kSellingWindow;
        gAT = kSalesOrderTab;
        gAA = 1;
        bench_layout::build_layout();

        g_version = "12.3";
        g_current_clerk = "Ann";
        g_nocashacount = 1;
        start_new_order();
        for (int n = 1; n <= kLines; ++n) {
            g_itemqty = "1";
            build_transaction(itemRecord(item_key(n * 997)), 1);
        }
        g_program_active = 1;
        platform::set_port_window(kSellingWindow);
        print_window(kSellingWindow);
        order = gStringList_A[size_t(g_invoice_array)]; // as drawn: its fields' mirror filled
        add_items_window();
    }

    // Back to the 50-line order with the id typed into the window.
    void ready(const std::string& id) {
        gStringList_A[size_t(g_invoice_array)] = order;
        g_next_item_to_add = kLines + 1;
        g_itemqty = "1";
        g_itemread = 0;
        gWR = 0;
        platform::set_control_text(kAddToOrderWindow, kIdField, id);
    }
};

Shop& shop() {
    static Shop s;
    return s;
}

const std::string kScanned = item_key(54321);

void BM_ScanToLine(benchmark::State& state) {
    Shop& s = shop();
    PlainPaint plain(1440, 900);
    double scanned = 0, anchor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.ready(kScanned);
        anchor += plain.paint_ms();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        keypress_add_item(kReturnKey);
        check_events(); // the next pass: its redraw
        scanned += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                       .count();
    }
    state.counters["of_plain"] = scanned / anchor;
    state.counters["limited"] = last_redraw_limited() ? 1 : 0;
    if (g_next_item_to_add != kLines + 2) state.SkipWithError("no line was written");
}
BENCHMARK(BM_ScanToLine)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The same scans while the disk stalls: every flush of the order takes 200 ms (a busy disk's
// stand-in). No scan may wait on it: "longest_ms" is the longest scan of the run, "of_flush" its
// ratio to one stalled flush (the anchor: what each scan waited before). Goal: longest under
// 50 ms.
void BM_ScanToLineSlowDisk(benchmark::State& state) {
    Shop& s = shop();
    constexpr int kStallMs = 200;
    platform::settle_queued_writes();
    platform::test_set_flush_delay(kStallMs);
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.ready(kScanned);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        keypress_add_item(kReturnKey);
        check_events();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        longest = std::max(longest, took.count());
    }
    platform::test_set_flush_delay(0);
    platform::settle_queued_writes();
    state.counters["longest_ms"] = longest;
    state.counters["of_flush"] = longest / kStallMs;
    if (g_next_item_to_add != kLines + 2) state.SkipWithError("no line was written");
}
BENCHMARK(BM_ScanToLineSlowDisk)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_LookUp(benchmark::State& state) {
    shop();
    for (auto _ : state) {
        g_array_A[1] = kScanned;
        benchmark::DoNotOptimize(extract_from_file(0, 4));
    }
}
BENCHMARK(BM_LookUp)->Unit(benchmark::kMicrosecond);

void BM_Line(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        state.PauseTiming();
        s.ready(kScanned);
        g_array_A[1] = kScanned;
        (void)extract_from_file(0, 4);
        g_itemid = kScanned;
        g_itemdescription = g_array_A[2];
        g_itemunitprice = g_array_A[3];
        g_itemextprice = g_array_A[3];
        state.ResumeTiming();
        build_transaction(1, 0);
    }
}
BENCHMARK(BM_Line)->Unit(benchmark::kMicrosecond);

void BM_SaveOrder(benchmark::State& state) {
    Shop& s = shop();
    const bool flushed = state.range(0) != 0;
    s.ready(kScanned);
    for (auto _ : state) {
        g_update_order = 1;
        if (flushed)
            benchmark::DoNotOptimize(save_order(g_ordernumber));
        else
            benchmark::DoNotOptimize(save_list(g_invoice_array, order_file_name(g_ordernumber, 0),
                                               kActiveOrdersFolder, false));
    }
}
BENCHMARK(BM_SaveOrder)->Arg(0)->Arg(1)->ArgName("flush")->Unit(benchmark::kMicrosecond);

void BM_NextPass(benchmark::State& state) {
    shop();
    for (auto _ : state) {
        gWR = 1;
        gactiveWnd = kAddToOrderWindow;
        check_events();
    }
}
BENCHMARK(BM_NextPass)->Unit(benchmark::kMicrosecond);

void BM_RedrawLayout(benchmark::State& state) {
    shop();
    platform::set_port_window(kSellingWindow);
    for (auto _ : state) {
        platform::DrawingBatch batch;
        for (int cell = 1; cell <= 141; ++cell)
            print_field(int16_t(cell), 1, bench_layout::kDataLayer);
        print_commands(bench_layout::kControlLayer);
    }
}
BENCHMARK(BM_RedrawLayout)->Unit(benchmark::kMillisecond);

void BM_OrdinaryKey(benchmark::State& state) {
    Shop& s = shop();
    s.ready("400638105432");
    for (auto _ : state)
        keypress_add_item('1');
}
BENCHMARK(BM_OrdinaryKey)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_benchmarks(argc, argv);
}
