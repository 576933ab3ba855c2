// The report engine over a year of trading, from the run command to the finished rows.
//
// The year is 365 day files of 125 sales (a sale line, a second sale line, its tax line and a
// payment: ~182,500 journal lines), written through the journal writer into folder 17. Each run
// is the report window's run command with "This Year" chosen: the day files read (get_sales),
// the engine's scan, the summary layout and the totals step.
//
// Goals: the journal reports 41 (every line), 42 (sales lines), 45 (department summary), 49
// (items), 50 (profit) and 59 each at most 1 s with at most 100 MB peak resident memory for the
// whole process (peak_MB, the high-water mark from the report's first run on); item report 2 over
// 100,000 item records at most 4 s. Beside each, its time over a plain read of the same day
// files summing their amounts (of_plain).
#include "reports/report_engine.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/report_state.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/geometry.h"
#include "reports/report_browser.h"
#include "reports/report_dates.h"
#include "reports/report_journal.h"
#include "reports/report_rows.h"
#include "reports/report_window.h"
#include "shell/globals.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/record_cache.h"

#include "item_shop.h"
#include "offscreen_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kDays = 365;
constexpr int kSalesPerDay = 125;
constexpr int kYear = 2026;
constexpr int kDayArray = 9;

struct YearDatabase : TempDatabase {
    YearDatabase() {
        set_program_defaults();
        if (MakeFolderRefs(kStartDocuments) != 0) std::exit(1);
        for (int day = 1; day <= kDays; ++day) {
            dyn_empty(kDayArray);
            put_fixed_text(dyn_element(kDayArray, 0), kJournalFields[0].width, "New");
            const DateTime date = DayOfYearGetDate(int16_t(day), kYear);
            int64_t stamp = seconds_of({date.year, date.month, date.day, 9, 0, 0});
            int k = 0;
            for (int s = 0; s < kSalesPerDay; ++s) {
                auto line = [&](std::initializer_list<std::pair<int, std::string>> fields) {
                    uint8_t* e = dyn_element(kDayArray, ++k);
                    for (const auto& [slot, text] : fields)
                        for (const JournalField& f : kJournalFields)
                            if (f.slot == slot) put_fixed_text(e + f.offset, f.width, text);
                    for (const JournalField& f : kJournalFields)
                        if (f.slot == 14)
                            put_fixed_text(e + f.offset, f.width, seconds_text(stamp));
                };
                const std::string id = "A" + std::to_string(1000 + (s * 37) % 5000);
                const std::string dept = "Dept " + std::to_string(s % 12);
                line({{1, id},
                      {2, "Item " + id},
                      {3, "4.99"},
                      {4, "9.98"},
                      {8, "1"},
                      {9, "2"},
                      {10, "Kim"},
                      {12, "10-Sell"},
                      {16, dept}});
                line({{1, "B" + std::to_string(s % 300)},
                      {2, "Second"},
                      {3, "12.50"},
                      {4, "12.50"},
                      {8, "1"},
                      {9, "1"},
                      {10, "Kim"},
                      {12, "10-Sell"},
                      {16, dept}});
                line({{1, "TAX"},
                      {2, "GST"},
                      {3, "22.48"},
                      {4, "1.57"},
                      {10, "Kim"},
                      {12, "50-Tax"}});
                line({{1, "P"},
                      {2, s % 3 ? "Cash" : "VISA"},
                      {3, "24.05"},
                      {10, "Kim"},
                      {12, "30-Payment"}});
                stamp += 240;
            }
            char name[32];
            std::snprintf(name, sizeof name, "_session_%04d_%03d", kYear, day);
            if (write_day_session(name, kSessionsFolder) != 0) std::exit(1);
        }
        dyn_empty(kDayArray);
    }
};

YearDatabase& year() {
    static YearDatabase db;
    return db;
}

double peak_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// A line of /proc/self/status in MB ("VmHWM:", "VmRSS:").
double status_mb(const char* key) {
    double kb = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t n = std::strlen(key);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, key, n) == 0) kb = std::atof(line + n);
        std::fclose(f);
    }
    return kb / 1024.0;
}

// Starts the process's high-water mark again from what it holds now, so each report's peak is
// its own.
void reset_peak() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The plain anchor: every day file of the year read whole and its amounts summed.
double plain_year_read_ms(double& sum) {
    const std::string folder = folder_path(kSessionsFolder);
    int offset = 0;
    for (const JournalField& f : kJournalFields)
        if (f.slot == 3) offset = f.offset;
    const auto start = std::chrono::steady_clock::now();
    sum = 0;
    for (const platform::FolderEntry& e : platform::list_folder(folder, nullptr, false)) {
        std::string bytes;
        if (e.folder || platform::read_whole_file(platform::join_path(folder, e.name), bytes) != 0)
            continue;
        for (size_t at = 4; at + kJournalRecordBytes <= bytes.size(); at += kJournalRecordBytes)
            sum += std::strtod(
                std::string(bytes, at + size_t(offset) + 1, uint8_t(bytes[at + size_t(offset)]))
                    .c_str(),
                nullptr);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// "of_plain": a run's time over the plain anchor's, measured beside it; "peak_MB": the whole
// process's high-water mark during the runs (its own part before them: "own_MB").
void run_year_report(benchmark::State& state) {
    year();
    const int report = int(state.range(0));
    double sum = 0;
    const double plain_ms = plain_year_read_ms(sum);
    benchmark::DoNotOptimize(sum);
    const double own = status_mb("VmRSS:");
    reset_peak();
    double run_ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g_browser_view = 0;
        g_date_range = kRangeThisYear;
        setReportDates(kRangeThisYear);
        g_browser_report_base = 40;
        g_browser_report = int16_t(report);
        button_browser(13);
        benchmark::DoNotOptimize(report_row_count(kReportRowsArray));
        run_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                            start)
                      .count();
    }
    state.counters["rows"] = double(report_row_count(kReportRowsArray));
    state.counters["own_MB"] = own;
    state.counters["peak_MB"] = status_mb("VmHWM:");
    state.counters["rows_MB"] = double(report_rows_memory()) / 1e6;
    state.counters["plain_ms"] = plain_ms;
    state.counters["of_plain"] = run_ms / double(state.iterations()) / plain_ms;
}
BENCHMARK(run_year_report)
    ->Arg(41)
    ->Arg(42)
    ->Arg(45)
    ->Arg(49)
    ->Arg(50)
    ->Arg(59)
    ->Unit(benchmark::kMillisecond);

void item_report_two(benchmark::State& state) {
    static bool made = false;
    static TempDatabase* shop = nullptr;
    if (!made) {
        shop = new TempDatabase();
        set_program_defaults();
        if (MakeFolderRefs(kStartDocuments) != 0) std::exit(1);
        item_shop::write_items(0, false);
        searchfolder(0, kItemFolder, 0);
        made = true;
    }
    for (auto _ : state) {
        g_browser_view = 0;
        g_browser_report_base = 0;
        g_browser_report = 2;
        button_browser(13);
        benchmark::DoNotOptimize(report_row_count(kReportRowsArray));
    }
    state.counters["items"] = double(DBCount(1));
    state.counters["rows"] = double(g_browser_total);
    state.counters["peak_MB"] = peak_mb();
    (void)shop;
}
BENCHMARK(item_report_two)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
