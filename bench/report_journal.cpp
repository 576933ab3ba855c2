// The report journal and the report rows over a year of trading.
//
// The generator makes a year through the project's own journal writer (AddTransaction, then
// write_session into folder 17): 365 day files of ~500 journal lines (sales, taxes, payments and
// some returns), ~180,000 lines in all.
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
#include "reports/day_scan.h"
#include "platform/clock.h"
#include "reports/report_rows.h"
#include "reports/sales_history.h"
#include "shell/globals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/journal.h"
#include "storage/record_cache.h"

#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kDays = 365;
constexpr int kSalesPerDay = 125; // four lines each: ~500 a day
constexpr int kYear = 2026;
constexpr int kJournalTable = 7;

struct YearDatabase : TempDatabase {
    int64_t lines = 0;
    YearDatabase() {
        set_program_defaults();
        if (MakeFolderRefs(kStartDocuments) != 0) std::exit(1);
        for (int day = 1; day <= kDays; ++day) {
            dyn_empty(kJournalArray);
            const DateTime date = DayOfYearGetDate(int16_t(day), kYear);
            int64_t stamp = seconds_of({date.year, date.month, date.day, 9, 0, 0});
            for (int s = 0; s < kSalesPerDay; ++s) {
                const bool ret = s % 25 == 0;
                const std::string order = "Sale-" + std::to_string(day * 1000 + s);
                auto line = [&](const std::string& code, const std::string& id,
                                const std::string& qty, const std::string& amount) {
                    clearTransactionData();
                    g_array_A[1] = id;
                    g_array_A[2] = "Item " + id + " description";
                    g_array_A[3] = qty;
                    g_array_A[4] = amount;
                    g_array_A[5] = amount;
                    g_array_A[6] = "C" + std::to_string(s % 40);
                    g_array_A[7] = short_date(stamp) + "     " + seconds_text(stamp);
                    g_array_A[10] = "Kim";
                    g_array_A[12] = code;
                    g_array_A[18] = "current";
                    g_array_A[19] = order;
                    AddTransaction();
                    ++lines;
                };
                const std::string id = "A" + std::to_string(1000 + (s * 37) % 5000);
                line(ret ? "10-Sell [Return]" : "10-Sell", id, ret ? "-1" : "2", "4.99");
                line("10-Sell", "B" + std::to_string(s % 300), "1", "12.50");
                line("50-Tax", "TAX", "1", "1.05");
                line("30-Payment", "Cash", "1", "23.53");
                stamp += 240;
            }
            char name[32];
            std::snprintf(name, sizeof name, "_session_%04d_%03d", kYear, day);
            if (write_session(name, kSessionsFolder) != 0) std::exit(1);
        }
        dyn_empty(kJournalArray);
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

BENCHMARK_MAIN();
