/*
 * Puts small journals, item and contact records and order rows where the report engine reads them,
 * starts a report through the engine's globals, and reads the rows it built back as text. A test
 * stores its input first, then calls run, then looks at cells, keys or columns. The input, the
 * rows and the settings live in shared globals and arrays, so a new journal or order list replaces
 * the one before.
 */
#include "report_engine_fixture.h"

#include "common/array_numbers.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "platform/windows.h"
#include "reports/report_browser.h"
#include "reports/report_printing.h"
#include "reports/report_rows.h"
#include "storage/dynamic_arrays.h"
#include "storage/journal.h"
#include "storage/list_files.h"

#include <algorithm>

void ReportEngine::TearDown() {
    // Many tests open neither window, so each is checked before it is closed; the open flags below
    // are cleared in either case.
    for (int w : {int(kReportBrowserWindow), int(kNoticeWindow)})
        if (platform::window_exists(w)) platform::close_window(w);
    g_windowopen_A[kNoticeWindow] = 0;
    g_windowopen_A[kReportBrowserWindow] = 0;
    gHIBrowser_A = {};
    ReportsTest::TearDown();
}

void ReportEngine::journal(const std::vector<Line>& lines) {
    // Emptying first lets a test call this again for a fresh journal.
    empty_report_journal();
    std::vector<uint8_t> record(kJournalRecordBytes);
    // One buffer serves all records, so it is zeroed each time; otherwise a field left out of a
    // line would keep the text of the line before. A slot that is not in kJournalFields is dropped
    // silently.
    auto put = [&](const Line& fields) {
        std::fill(record.begin(), record.end(), 0);
        for (const auto& [slot, text] : fields)
            for (const JournalField& f : kJournalFields)
                if (f.slot == slot) put_fixed_text(record.data() + f.offset, f.width, text);
        append_report_journal_record(record.data());
    };
    put({{1, "New"}});
    for (const Line& l : lines)
        put(l);
}

namespace {
// The text of the first pair becomes the file name, so the key has to come first and the list must
// not be empty.
void record(int folder, const Line& fields) {
    CFIndexClear(0);
    for (const auto& [k, v] : fields)
        CFIndexSet(0, k, v);
    ASSERT_EQ(save_list(0, fields.front().second, folder), 0);
}
} // namespace

void ReportEngine::item(const Line& fields) {
    record(kItemFolder, fields);
}
void ReportEngine::contact(const Line& fields) {
    record(kContactFolder, fields);
}

void ReportEngine::orders(const std::vector<Order>& rows) {
    dyn_empty(kOrderListArray);
    // Rows count from 1, hence the increment before use.
    int32_t row = 0;
    for (const Order& o : rows) {
        uint8_t* r = dyn_element(kOrderListArray, ++row);
        put_fixed_text(r + 0, 64, o.key);
        put_fixed_text(r + 320, 64, o.customer);
        put_fixed_text(r + 448, 64, o.balance);
        put_fixed_text(r + 768, 64, " 3700000000");
        put_fixed_text(r + 832, 64, o.status);
        put_fixed_text(r + 1472, 64, "Sale-" + o.key);
    }
    dyn_touch(kOrderListArray);
}

void ReportEngine::run(int report, int table, int16_t kind, int16_t range) {
    g_browser_report = int16_t(report);
    g_browser_header = int16_t(table);
    g_find_same = kind;
    g_date_range = range;
    set_browser_dimensions(2, table);
    clear_report_totals();
    // In a batch the rows of earlier reports stay, and the next report goes on below them.
    if (g_multiple_reports == 0) empty_report_rows(kReportRowsArray);
    InitBrowser(table);
}

// Stops at g_browser_total, the rows the scan kept, so totals rows are left out; find_row goes
// through the tail as well.
std::vector<std::string> ReportEngine::keys() {
    std::vector<std::string> out;
    for (int32_t r = 1; r <= g_browser_total; ++r)
        out.push_back(cell(r, 1));
    return out;
}

std::vector<std::string> ReportEngine::sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<std::string> ReportEngine::column(int c, int32_t from, int32_t to) {
    std::vector<std::string> out;
    for (int32_t r = from; r <= to; ++r)
        out.push_back(cell(r, c));
    return out;
}

int32_t ReportEngine::find_row(int c, const std::string& text) {
    for (int32_t r = 1; r <= report_row_count(kReportRowsArray); ++r)
        if (cell(r, c) == text) return r;
    return 0;
}
