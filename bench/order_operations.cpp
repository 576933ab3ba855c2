// Order operations at shop size: 100,000 item records (made here, the item cache loaded) and an
// order of 197 lines.
//
// BM_UpdateOrderRecord reprices every line of the 197-line order from its item record and files
// the order (its flushed save queued to the order writer, as a scan's is). Goal: 10 ms or less.
// "of_plain" is its time over the plain work it cannot avoid, timed reprice by reprice in the
// same run: reading the 197 item record files and a flushed write and rename of the order file.
// The queued write is waited for outside the timing, so every reprice finds the disk quiet.
// BM_CutLines, BM_PasteLines and BM_UndoCut cut 100 selected lines, paste 100 lines into the
// order and undo a cut. Goal: 1 ms or less each.
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "orders/add_item.h"
#include "orders/line_clipboard.h"
#include "orders/line_deletion.h"
#include "orders/line_repricing.h"
#include "orders/order_entry.h"
#include "orders/order_numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/plist.h"
#include "platform/queued_writes.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include "offscreen_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kLines = 197;
constexpr int kSelected = 100;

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
    std::vector<std::string> order; // the 197-line order as the invoice list holds it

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
        g_version = "12.3";
        g_current_clerk = "Ann";
        g_nocashacount = 1;
        gAT = kSalesOrderTab;
        start_new_order();
        g_pref_A[kPrefCombineItems] = 0;
        for (int n = 1; n <= kLines; ++n) {
            g_itemqty = "1";
            build_transaction(itemRecord(item_key(n * 491)), 1);
        }
        order = gStringList_A[size_t(g_invoice_array)];
    }

    void ready() {
        gStringList_A[size_t(g_invoice_array)] = order;
        g_next_item_to_add = kLines + 1;
        g_orderstatus = 1;
        g_line_selected_A.fill(0);
        gWR = 0;
    }
    void select_half() {
        for (int n = 1; n <= 2 * kSelected && n <= kLines; n += 2)
            g_line_selected_A[size_t(n)] = 1;
        for (int n = 2, more = kSelected - (kLines + 1) / 2; more > 0; n += 2, --more)
            g_line_selected_A[size_t(n)] = 1;
    }
};

Shop& shop() {
    static Shop s;
    return s;
}

// The anchor: the item files read plainly and the order file's bytes written flushed and renamed.
void plain_reprice_work(const std::string& order_path, const std::string& order_bytes) {
    const std::string items = folder_path(kItemFolder) + "/";
    size_t read = 0;
    for (int n = 1; n <= kLines; ++n) {
        std::ifstream in(items + item_key(n * 491), std::ios::binary);
        read += std::string(std::istreambuf_iterator<char>(in), {}).size();
    }
    benchmark::DoNotOptimize(read);
    (void)platform::replace_file(order_path, order_bytes, true);
}

void BM_UpdateOrderRecord(benchmark::State& state) {
    Shop& s = shop();
    s.ready();
    update_order_record(g_ordernumber);
    platform::settle_queued_writes();
    std::string order_path, order_bytes;
    if (folder_file_path(kActiveOrdersFolder, g_sales_order_file, order_path) != 0 ||
        platform::read_whole_file(order_path, order_bytes) != 0)
        return state.SkipWithError("the order was not filed");
    using clock = std::chrono::steady_clock;
    clock::duration repriced{}, anchor{};
    for (auto _ : state) {
        state.PauseTiming();
        s.ready();
        g_customer_discount_level = 2;
        g_qty_change = 0;
        const auto plain = clock::now();
        plain_reprice_work(order_path, order_bytes);
        anchor += clock::now() - plain;
        state.ResumeTiming();
        const auto start = clock::now();
        update_order_record(g_ordernumber);
        repriced += clock::now() - start;
        state.PauseTiming();
        platform::settle_queued_writes();
        state.ResumeTiming();
    }
    if (CFIndexGet(g_invoice_array, kLines).size() < 16) state.SkipWithError("the lines went");
    state.counters["of_plain"] =
        double(repriced.count()) / double(std::max<int64_t>(1, anchor.count()));
}
BENCHMARK(BM_UpdateOrderRecord)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_CutLines(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        state.PauseTiming();
        s.ready();
        s.select_half();
        state.ResumeTiming();
        delete_line(0);
    }
    if (first_free_line() != kLines - kSelected + 1) state.SkipWithError("not 100 lines cut");
}
BENCHMARK(BM_CutLines)->Unit(benchmark::kMicrosecond);

void BM_PasteLines(benchmark::State& state) {
    Shop& s = shop();
    s.ready();
    s.select_half();
    copy_line(0);
    for (auto _ : state) {
        state.PauseTiming();
        s.ready();
        for (int n = 1; n <= kSelected; ++n)
            CFIndexSet(g_invoice_array, n, "");
        state.ResumeTiming();
        paste_line(0);
    }
    if (first_free_line() != kLines + 1) state.SkipWithError("not 100 lines pasted");
}
BENCHMARK(BM_PasteLines)->Unit(benchmark::kMicrosecond);

void BM_UndoCut(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        state.PauseTiming();
        s.ready();
        s.select_half();
        delete_line(0);
        state.ResumeTiming();
        restore_order();
    }
    if (first_free_line() != kLines + 1) state.SkipWithError("the cut was not undone");
}
BENCHMARK(BM_UndoCut)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_benchmarks(argc, argv);
}
