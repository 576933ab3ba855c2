/*
 * Prepares a known program state for tests that read or write the program's files, and fills lists
 * and report rows through the program's own storage calls. SetUp puts the defaults in first, then
 * the folder table, clock and console log, and TearDown releases the log and the clock before the
 * home is removed. The list and row helpers work on shared global arrays, so each call replaces
 * what the last one left.
 */
#include "exports_fixture.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/report_state.h"
#include "platform/clock.h"
#include "platform/testing.h"
#include "platform/unbuilt.h"
#include "reports/report_browser.h"
#include "reports/report_rows.h"
#include "shell/globals.h"
#include "storage/folders.h"
#include "storage/list_files.h"

void ExportsTest::SetUp() {
    TempHome::SetUp();
    set_program_defaults();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    set_now(2026, 3, 14, 9, 30);
    platform::test_reset_unbuilt();
    platform::test_reset_durable_steps();
    console_path = home + "/console.log";
    platform::test_set_console_log(console_path);
}

void ExportsTest::TearDown() {
    platform::test_set_console_log("");
    platform::test_release_now();
    TempHome::TearDown();
}

int64_t ExportsTest::seconds_at(int year, int month, int day, int hour, int minute) {
    // Seconds are not set here, so a caller that needs an exact second adds it to the result.
    DateTime when;
    when.year = year;
    when.month = month;
    when.day = day;
    when.hour = hour;
    when.minute = minute;
    return seconds_of(when);
}

void ExportsTest::set_now(int year, int month, int day, int hour, int minute) {
    platform::test_set_now_1904(seconds_at(year, month, day, hour, minute));
}

std::string ExportsTest::folder_file(int folder, const std::string& name) {
    std::string path;
    (void)folder_file_path(folder, name, path);
    return path;
}

void ExportsTest::write_record(int folder, const std::string& name,
                               const std::vector<std::pair<int, std::string>>& entries) {
    // Only the given entries are set, so anything left in the work list would be saved along with
    // them.
    CFIndexClear(kWorkList);
    for (const auto& [k, text] : entries)
        CFIndexSet(kWorkList, k, text);
    ASSERT_EQ(save_list(kWorkList, name, folder), 0) << name;
    CFIndexClear(kWorkList);
}

void ExportsTest::set_report(int report, const std::string& title,
                             const std::vector<std::vector<std::string>>& rows) {
    g_browser_report = int16_t(report);
    g_report_title = title;
    // Labels, columns and display positions count from 1; index 0 is left alone.
    for (int c = 1; c <= 20; ++c)
        gcBrowserlabel_A[c] = "C" + std::to_string(c);
    for (int p = 1; p <= 12; ++p)
        g_browser_columns_A[size_t(p)] = int16_t(p);
    empty_report_rows(kReportRowsArray);
    for (size_t r = 0; r < rows.size(); ++r) {
        ReportRow row;
        // Cells move up by one: rows[0][0] becomes text[1] of row 1. Cells past the twelfth are
        // dropped, and a short row leaves the rest as ReportRow made them.
        for (size_t c = 0; c < rows[r].size() && c < 12; ++c)
            row.text[c + 1] = rows[r][c];
        put_report_row(kReportRowsArray, int32_t(r + 1), row);
    }
    g_browser_items = int32_t(rows.size());
}

std::string ExportsTest::golden(const std::string& name) {
    return read_text_file(std::string(LORVIK_TEST_DATA) + "/exchange/" + name);
}

std::string ExportsTest::file_bytes(const std::string& path) {
    return read_text_file(path);
}

std::string ExportsTest::console() const {
    return read_text_file(console_path);
}
