// The row builders of a report run, and the run's column totals.
//
// The report engine walks its source and asks one of two builders to turn the current entry
// into report row `row` of table 15: update_browser_from_file from a stored record (string list
// 4 holds its fields), update_browser from an order-list row or a journal line (the field grid
// holds its fields in the row's table). Both format the columns by the column set of the run
// (g_dbarray_A, g_dbformat_A, g_dbtotal_column_A) and add the column totals. Money totals are
// exact sums (MoneySum); g_double_total_A[c] reads as the total rounded to the money decimals.
//
// Everything reads the rows through the accessors of storage/report_rows.h, included here.
#pragma once

#include "common/array_numbers.h"
#include "common/money_sum.h"
#include "storage/report_rows.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kReportTotalSlots = 41; // totals 0-40; the builders use 1-12

// Total flag of each column 1-12 (1 = the column is totalled).
inline std::array<int16_t, 21> g_dbtotal_column_A{};
// Integer totals of the run by column.
inline std::array<int32_t, kReportTotalSlots> g_integer_total_A{};
// Money totals of the run by column, exact. A whole-number column's builders add its exact sum
// here too, so a totals row keeps a weighed quantity's decimals (2 + 0.35 totals 2.35).
inline std::array<MoneySum, kReportTotalSlots> g_double_total_A{};
// Rows built by the run (an order or journal row with an empty key is not counted).
inline int32_t gTB = 0;

// Column-format codes of the column set.
constexpr int16_t kFormatText = 0;
constexpr int16_t kFormatMoney = 1;
constexpr int16_t kFormatInteger = 2;
constexpr int16_t kFormatLayoutMoney = 3;
constexpr int16_t kFormatLayoutInteger = 4;
constexpr int16_t kFormatDateTime = 9;

// The key text of an order or journal row whose key field is empty.
constexpr std::string_view kEmptyKeyRow = "   -";
// Column 12 of a summary row.
constexpr std::string_view kSummaryRowMark = "total";

// Builds report row `row` from the record in string list 4; `kind` is not used. 0.
int update_browser_from_file(int32_t row, int16_t kind, std::string_view reference);
// Builds report row `row` from the field grid's table `table`; `source` is the entry's index. 0.
int update_browser(int32_t row, int16_t table, int32_t source);

// The text of column `column` (1-13) of report row `row`; empty outside.
inline std::string browser_cell(int32_t row, int column) {
    return report_text(kReportRowsArray, row, column);
}

// Every row the report browser shows, which export, upload and printing all take: a summary's
// rows after its handed count (its total lines) included.
inline int32_t report_rows_shown() {
    return report_row_count(kReportRowsArray);
}

// Clears the run's totals and row count (the engine, before a run).
void clear_report_totals();

// Sets every global above back to its value at program start.
inline void reset_report_rows_builders() {
    g_dbtotal_column_A = {};
    g_integer_total_A = {};
    g_double_total_A = {};
    gTB = 0;
}
