// The report browser over 100,000 report rows: filling it (with the unfiltered copy), sorting by
// a money column as a header click does, and restoring the full report after a search.
//
// BM_FillAndSortByMoney: FillDataBrowser of 100,000 rows into the browser sorted by column 3
// (amounts), the keys computed afresh (goal: 200 ms). BM_RestoreAfterSearch: a search leaving a
// tenth of the rows, then RestoreBrowser refilling all 100,000 sorted rows (goal: 200 ms).
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "platform/app.h"
#include "platform/browser.h"
#include "platform/windows.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "shell/globals.h"
#include "storage/record_cache.h"

#include "offscreen_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kRows = 100'000;

struct BrowserFixture : TempDatabase {
    platform::BrowserRef browser = 0;
    BrowserFixture() {
        set_program_defaults();
        platform::create_window(kReportBrowserWindow, platform::WindowKind::Document,
                                {40, 40, 900, 1480}, "Reports");
        platform::show_window(kReportBrowserWindow);
        browser = platform::browser_create(kReportBrowserWindow, {60, 0, 860, 1440});
        gHIBrowser_A[kReportBrowserHandle] = browser;
        for (int k = 1; k <= 13; ++k) {
            g_browser_columns_A[size_t(k)] = int16_t(k);
            g_dbcolumn_width_A[size_t(k)] = 100;
        }
        g_dbformat_A[3] = kColumnMoney;
        AddColumns(browser, 1);
        for (int r = 1; r <= kRows; ++r) {
            ReportRow row;
            row.text[1] = "A" + std::to_string(1000 + (r * 37) % 50000);
            row.text[2] = "Item " + row.text[1] + " description";
            row.text[3] =
                std::to_string((r * 7919) % 100000 / 100) + "." + std::to_string(10 + r % 90);
            row.text[4] = std::to_string(r % 12);
            row.text[13] = std::to_string(r);
            put_report_row(kReportRowsArray, r, row);
        }
    }
};

BrowserFixture& fixture() {
    static BrowserFixture f;
    return f;
}

void BM_FillAndSortByMoney(benchmark::State& state) {
    BrowserFixture& f = fixture();
    // The header was clicked before: every fill places its rows by the amounts.
    platform::browser_set_sort(f.browser, report_browser_property(3));
    for (auto _ : state) {
        FillDataBrowser(kReportBrowserWindow, 1);
        benchmark::DoNotOptimize(platform::browser_item_count(f.browser));
    }
    state.counters["rows"] = double(platform::browser_item_count(f.browser));
}
BENCHMARK(BM_FillAndSortByMoney)->Unit(benchmark::kMillisecond);

void BM_RestoreAfterSearch(benchmark::State& state) {
    BrowserFixture& f = fixture();
    FillDataBrowser(kReportBrowserWindow, 1);
    platform::browser_set_sort(f.browser, report_browser_property(3));
    for (auto _ : state) {
        state.PauseTiming();
        empty_report_rows(kReportRowsArray);
        for (int32_t r = 1; r <= kRows / 10; ++r)
            share_report_row(kUnfilteredRowsArray, r * 10, kReportRowsArray, r);
        FillDataBrowser(kReportBrowserWindow, 0);
        state.ResumeTiming();
        RestoreBrowser();
        benchmark::DoNotOptimize(platform::browser_item_count(f.browser));
    }
    state.counters["rows"] = double(platform::browser_item_count(f.browser));
}
BENCHMARK(BM_RestoreAfterSearch)->Unit(benchmark::kMillisecond);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
