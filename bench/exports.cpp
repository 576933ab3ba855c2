// The exports over a year of trading: report 41's ~180,000 rows with their items and contacts.
//
// The generator makes the year of trading_year.h (365 day files of ~500 journal lines through the
// project's own journal writer), with the first line of each sale one of 1,000 items whose ID
// begins with "703"; every item and contact the lines name has a record.
// The rows are built by the report journal and update_browser, as the report browser builds them.
//
// BM_BrowserExport: export_browser of report 41 with its item and contact columns (goal 2 s).
// BM_DayEndExport: export_browserdata of report 41 with the day-end trailer (goal 2 s).
// BM_FixedWidthExport: the fixed-width export of the 1,000 "703" items over the rows (goal 2 s).
#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/report_state.h"
#include "exchange/browser_export.h"
#include "exchange/fixed_width_export.h"
#include "exchange/report_export.h"
#include "reports/day_scan.h"
#include "reports/report_browser.h"
#include "reports/report_engine.h"
#include "reports/report_journal.h"
#include "reports/report_rows.h"
#include "shell/globals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include "temp_database.h"
#include "trading_year.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using bench_year::kDays;
using bench_year::kYear;

constexpr int kJournalTable = 7;
constexpr int kFixedWidthItems = 1000;

std::string fixed_width_id(int k) {
    return "703" + std::to_string(10000 + k);
}

void save_record(int folder, const std::string& key, int fields) {
    CFIndexClear(kWorkList);
    CFIndexSet(kWorkList, 1, key);
    for (int f = 2; f <= fields; ++f)
        CFIndexSet(kWorkList, f, key + " field " + std::to_string(f));
    CFIndexSet(kWorkList, 3, "4.99");
    CFIndexSet(kWorkList, 17, "ABC");
    if (save_list(kWorkList, key, folder) != 0) std::exit(1);
}

struct YearOfSales : TempDatabase {
    int32_t rows = 0;
    YearOfSales() {
        set_program_defaults();
        if (MakeFolderRefs(kStartDocuments) != 0) std::exit(1);
        for (int k = 0; k < kFixedWidthItems; ++k)
            save_record(kItemFolder, fixed_width_id(k), 99);
        for (int k = 0; k < 300; ++k)
            save_record(kItemFolder, "B" + std::to_string(k), 99);
        for (int k = 0; k < 40; ++k)
            save_record(kContactFolder, "C" + std::to_string(k), 99);
        bench_year::write_trading_year([](int day, int s) -> bench_year::FirstLine {
            return {"10-Sell", fixed_width_id((s * 37 + day) % kFixedWidthItems), "2", "9.98"};
        });
        // Report 41's rows, as the browser builds them.
        get_sales(1, kDays, kYear, kYear);
        for (int c = 1; c <= 12; ++c) {
            g_dbarray_A[size_t(c)] = int16_t(c);
            g_dbformat_A[size_t(c)] = 0;
            g_browser_columns_A[size_t(c)] = int16_t(c);
            gcBrowserlabel_A[c] = "Column " + std::to_string(c);
        }
        empty_report_rows(kReportRowsArray);
        clear_report_totals();
        const int32_t n = report_journal_count();
        for (int32_t k = 1; k < n; ++k) {
            for (int f : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 19})
                gFD_A[size_t(f)][kJournalTable] = report_journal_field(k, f);
            update_browser(++rows, kJournalTable, k);
        }
        g_browser_items = rows;
        g_browser_report = 41;
        g_report_title = "Item Sales";
        g_prefstring_A[108] = "BENCH";
        // The groups report 49 leaves: one per item sold, keyed by its id.
        empty_report_groups();
        for (int k = 0; k < kFixedWidthItems; ++k)
            report_group_of(fixed_width_id(k));
    }
};

YearOfSales& year() {
    static YearOfSales db;
    return db;
}

void BM_BrowserExport(benchmark::State& state) {
    year();
    for (auto _ : state)
        if (export_browser(1) != 0) state.SkipWithError("the export failed");
    state.counters["rows"] = double(g_browser_items);
}
BENCHMARK(BM_BrowserExport)->Unit(benchmark::kMillisecond);

void BM_DayEndExport(benchmark::State& state) {
    year();
    for (auto _ : state)
        if (export_browserdata(1, "S-BENCH-261231.txt") != 0) state.SkipWithError("failed");
    state.counters["rows"] = double(g_browser_items);
}
BENCHMARK(BM_DayEndExport)->Unit(benchmark::kMillisecond);

void BM_FixedWidthExport(benchmark::State& state) {
    year();
    g_array_A[kExportFileSlot] = "S-BENCH-261231.txt";
    for (auto _ : state) {
        g_FM = 1;
        export_fenmoore(209);
        if (export_fenmoore(0) != 0) state.SkipWithError("the export failed");
        g_FM = 0;
    }
    state.counters["items"] = kFixedWidthItems;
}
BENCHMARK(BM_FixedWidthExport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
