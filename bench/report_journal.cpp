// The report journal and the report rows over a year of trading.
//
// The generator makes the year of trading_year.h through the project's own journal writer
// (AddTransaction, then write_session into folder 17): 365 day files of ~500 journal lines (sales,
// taxes, payments and some returns), ~180,000 lines in all.
//
// BM_GetSalesYear loads the whole year into the report journal (goal: 0.3 s, at most 35 MB).
// BM_ItemSalesYear shows one item's history over the year (goal: 1 s).
// BM_UpdateBrowserYear builds a journal report of every line of the year: each line into the
// field grid, then update_browser (goal: 180,000 rows in 0.4 s, at most 200 bytes a row).
#include "reports/report_journal.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/report_state.h"
#include "platform/clock.h"
#include "reports/day_scan.h"
#include "reports/report_rows.h"
#include "reports/sales_history.h"
#include "shell/globals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/record_cache.h"

#include "offscreen_main.h"
#include "temp_database.h"
#include "trading_year.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using bench_year::kDays;
using bench_year::kYear;

constexpr int kJournalTable = 7;

struct YearDatabase : TempDatabase {
    int64_t lines = 0;
    YearDatabase() {
        set_program_defaults();
        if (MakeFolderRefs(kStartDocuments) != 0) std::exit(1);
        // Every 25th sale begins with a return.
        lines = bench_year::write_trading_year([](int, int s) -> bench_year::FirstLine {
            const std::string id = "A" + std::to_string(1000 + (s * 37) % 5000);
            if (s % 25 == 0) return {"10-Sell [Return]", id, "-1", "4.99"};
            return {"10-Sell", id, "2", "4.99"};
        });
    }
};

YearDatabase& year() {
    static YearDatabase db;
    return db;
}

void BM_GetSalesYear(benchmark::State& state) {
    year();
    for (auto _ : state) {
        get_sales(1, kDays, kYear, kYear);
        benchmark::DoNotOptimize(report_journal_count());
    }
    state.counters["lines"] = double(report_journal_count());
    state.counters["journal_MB"] = double(report_journal_memory()) / 1e6;
}
BENCHMARK(BM_GetSalesYear)->Unit(benchmark::kMillisecond);

void BM_UpdateBrowserYear(benchmark::State& state) {
    year();
    get_sales(1, kDays, kYear, kYear);
    const int16_t formats[13] = {0, 0, 0, 2, 1, 1, 0, 9, 0, 0, 0, 0, 0};
    for (int c = 1; c <= 12; ++c) {
        g_dbarray_A[size_t(c)] = int16_t(c);
        g_dbformat_A[size_t(c)] = formats[c];
        g_dbtotal_column_A[size_t(c)] = formats[c] == 1 ? 1 : 0;
    }
    const int32_t n = report_journal_count();
    int32_t rows = 0;
    for (auto _ : state) {
        empty_report_rows(kReportRowsArray);
        clear_report_totals();
        rows = 0;
        for (int32_t k = 1; k < n; ++k) {
            // The engine puts in the fields the column set and the journal rules read.
            for (int f : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 19})
                gFD_A[size_t(f)][kJournalTable] = report_journal_field(k, f);
            update_browser(++rows, kJournalTable, k);
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["bytes_per_row"] = double(report_rows_memory()) / double(rows);
}
BENCHMARK(BM_UpdateBrowserYear)->Unit(benchmark::kMillisecond);

// ItemSales over the year: every day file read once, the item's lines kept and shown as history
// rows (goal: 1 s).
void BM_ItemSalesYear(benchmark::State& state) {
    year();
    platform::test_set_now_1904(seconds_of({kYear, 12, 31, 12, 0, 0}));
    for (auto _ : state)
        ItemSales("B7");
    state.counters["rows"] = double(dyn_rows(kOrderListArray));
    platform::test_release_now();
}
BENCHMARK(BM_ItemSalesYear)->Unit(benchmark::kMillisecond);

} // namespace

// The item's history is shown in a window: the benchmark needs the application, off screen.
OFFSCREEN_BENCHMARK_MAIN();
