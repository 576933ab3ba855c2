// Fixture of the report engine tests: journals, records and order lists made in a few lines,
// and one call that runs a report as the report window would.
#pragma once

#include "reports_fixture.h"

#include "common/dates.h"
#include "common/report_state.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_dates.h"
#include "reports/report_engine.h"
#include "reports/report_journal.h"
#include "reports/report_rows.h"
#include "reports/report_totals.h"
#include "storage/day_totals.h"
#include "storage/field_grid.h"

#include <string>
#include <utility>
#include <vector>

// A journal line: (journal field, text) pairs.
using Line = std::vector<std::pair<int, std::string>>;

class ReportEngine : public ReportsTest {
protected:
    // Closes the report window and the notice a test opened.
    void TearDown() override;
    // The report journal holds an opening record, then the lines.
    static void journal(const std::vector<Line>& lines);
    static void item(const Line& fields);
    static void contact(const Line& fields);
    struct Order {
        std::string key, status, balance, customer;
    };
    // The order list rows (array 14).
    static void orders(const std::vector<Order>& rows);
    // Runs a report as the window's run command does once it chose the source.
    static void run(int report, int table = kTableJournal, int16_t kind = kKindLines,
                    int16_t range = kRangeSession);
    static std::string cell(int32_t row, int column) {
        return report_text(kReportRowsArray, row, column);
    }
    // Column 1 of every row built.
    static std::vector<std::string> keys();
    static std::vector<std::string> sorted(std::vector<std::string> v);
    // Column `c` of rows from .. to.
    static std::vector<std::string> column(int c, int32_t from, int32_t to);
    // The first row whose column c is the text; 0 when none.
    static int32_t find_row(int c, const std::string& text);
    static int64_t at(int year, int month, int day, int hour, int minute) {
        return seconds_of({year, month, day, hour, minute, 0});
    }
};
