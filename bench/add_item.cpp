// Adding one line to a 196-line order at shop size (100,000 item records), read from its record
// file as a scanned or typed id is: appended, inserted before a selected line 1 (all 196 lines
// and companions move), and combined with an equal line 196. Each add is followed by the save
// that the Add to Order window makes after every line: without the flush, and the flushed save
// of the order file beside it.
//
// Goal: add plus save without the flush in 1 ms or less.
#include "orders/add_item.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "drawer/session_files.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "platform/plist.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/tab_import.h"

#include "program_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kLines = 196;

std::string item_key(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "I%06d", n);
    return key;
}

// An item record as the item window saves it.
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

struct OrderDatabase : TempDatabase {
    std::vector<std::string> order; // the 196-line order, as the invoice list holds it

    OrderDatabase() {
        std::string dir = folder_path(kItemFolder);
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
        g_nocashacount = 1; // no walk-in record here: no note to answer
        start_new_order();
        for (int n = 1; n <= kLines; ++n) {
            g_itemqty = "1";
            build_transaction(itemRecord(item_key(n * 97)), 1);
        }
        order = gStringList_A[size_t(g_invoice_array)];
    }
};

OrderDatabase& shop() {
    static OrderDatabase db;
    return db;
}

enum Where { kAppend = 0, kInsertFirst = 1, kCombineLast = 2 };

void BM_AddLineAndSave(benchmark::State& state) {
    OrderDatabase& db = shop();
    const auto where = Where(state.range(0));
    const bool flushed = state.range(1) != 0;
    // The combined case adds the item of line 196; the others a new item.
    int32_t row = itemRecord(where == kCombineLast ? item_key(kLines * 97) : item_key(4242));
    g_pref_A[kPrefCombineItems] = where == kCombineLast ? 1 : 0;
    for (auto _ : state) {
        state.PauseTiming();
        gStringList_A[size_t(g_invoice_array)] = db.order;
        g_next_item_to_add = kLines + 1;
        g_line_selected_A.fill(0);
        if (where == kInsertFirst) g_line_selected_A[1] = 1;
        g_itemqty = "1";
        g_itemread = 0;
        state.ResumeTiming();

        build_transaction(row, 1);
        if (flushed) {
            benchmark::DoNotOptimize(save_order(g_ordernumber));
        } else {
            benchmark::DoNotOptimize(
                save_list(g_invoice_array, g_sales_order_file, kActiveOrdersFolder, false));
        }
    }
    if (where != kCombineLast && g_next_item_to_add != kLines + 2)
        state.SkipWithError("the line was not added");
}
BENCHMARK(BM_AddLineAndSave)
    ->ArgsProduct({{kAppend, kInsertFirst, kCombineLast}, {0, 1}})
    ->ArgNames({"where", "flush"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

PROGRAM_BENCHMARK_MAIN();
