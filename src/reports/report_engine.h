// The report engine: one run of a report over its source into the report rows.
//
// The report window settles what is asked (g_browser_report, g_browser_header, g_find_same and
// the date span) and calls InitBrowser. The engine reads each row of the table's source once:
//   table 1, 2  the item / contact row table; each record file read into string list 4;
//   table 3     the order list rows (array 14) through the order-list scratch table of the grid;
//   table 7     the report journal (reports/report_journal.h), never the open session's array 8;
//               index 0 is the loaded file's opening record, rows are 1 .. count - 1;
//   table 9     string list 9's history lines, split at TABs into fields 1-20.
// Each row is kept as a report row (line reports) or summed into the running tallies and the two
// group tables (summaries), which are laid out after the scan. The totals step finishes a run.
//
// The group table and the clerk tip table live in memory here (not in dynamic arrays 18 and 20):
// rows in order of first appearance, found through a hash of the key (exact for groups, upper-
// cased for clerks), amounts summed exactly (MoneySum), counts in 32 bits cut to a whole number
// at each addition.
#pragma once

#include "common/money_sum.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Summary kinds (g_find_same).
constexpr int16_t kKindLines = 0;
constexpr int16_t kKindDepartments = 3; // 45, 47, 85
constexpr int16_t kKindClerks = 4;      // 46
constexpr int16_t kKindItems = 6;       // 49
constexpr int16_t kKindProfit = 7;      // 51
constexpr int16_t kKindStockGroups = 8; // 8, set after its scan

// Tables a report reads.
constexpr int16_t kTableItems = 1;
constexpr int16_t kTableContacts = 2;
constexpr int16_t kTableOrders = 3;
constexpr int16_t kTableJournal = 7;
constexpr int16_t kTableHistory = 9;

// Counters of g_report_totals_A.
constexpr int kCountTaxable = 1;
constexpr int kCountTax2 = 2;
constexpr int kCountNonTaxable = 3;
constexpr int kCountTips = 4;
constexpr int kCountReturns = 8;
constexpr int kCountDiscounts = 49; // in the tip layout: the sum of all clerk tips

// One row of the report group table.
struct ReportGroup {
    std::string key;   // payment type, department, GL account, tax name, clerk, item, field value
    MoneySum amount;   // the amount (tax groups: the taxable total)
    int32_t count = 0; // lines or a summed quantity, cut to a whole number at each addition
    std::string code;  // the last line's transaction code, or a description
    MoneySum amount2;  // tax groups: the tax
};

// One row of the clerk tip table.
struct ClerkTips {
    std::string key; // the clerk as first seen
    MoneySum tips;
    int32_t tip_count = 0;
    MoneySum card_tips;
    MoneySum other_tips;
    MoneySum sales;
    MoneySum card_sales;
};

// Counters of a run (entries 1-50).
inline std::array<double, 51> g_report_totals_A{};
// Tips taken on card payments during the run.
inline MoneySum g_cctips;
// Kept journal lines whose transaction code is longer than 5 characters.
inline int32_t g_total_salestrans = 0;
// Report 41 lines whose item id begins with a blank.
inline int32_t g_total_blank_lines = 0;
// Rows of the last run (the report's own rows, before its tail).
inline int32_t g_browser_total = 0;
// The row count titles, printing and exports name for the report.
inline int32_t g_total_browser = 0;
// Third title line of printing and export.
inline std::string g_report_title3;
// While set the engine stops after its set-up (web data being imported).
inline int16_t g_import_webdata = 0;
// Day-end batch flag of the window (cleared with g_multiple_reports after each run).
inline int16_t g_domulti_reports = 0;
// Clerk of the clerk-only report: field-buffer slot 611.
constexpr int kClerkIdSlot = 611;

// --- the group tables ------------------------------------------------------------------------

// Rows 1 .. count of the report group table.
int32_t report_group_count();
const ReportGroup& report_group(int32_t k);
// The group of a key (exact), appended when missing.
ReportGroup& report_group_of(std::string_view key);
// The clerk tip table: rows 1 .. count, clerks compared upper-cased.
int32_t clerk_tip_count();
const ClerkTips& clerk_tip(int32_t k);
ClerkTips& clerk_tips_of(std::string_view clerk);
void empty_report_groups();

// --- the run ---------------------------------------------------------------------------------

// Runs the report for `table`; 0.
int InitBrowser(int table);
// Sets rows first .. first + count - 1 to column 1 = text, columns 2-13 empty. Negative count:
// nothing; 0: row `first`.
int add_browser_line(int32_t first, int32_t count, std::string_view text);
// The report name of a report number (string list 3200); empty when none.
std::string report_name(int report);

// --- the families (called by the scan for row r) -------------------------------------------

// Whether the date range filters rows (3-6 and 8; 9 and 10 where the source says so).
bool dated_range(bool with_nine, bool with_ten);
// Whether a date-time text lies in g_start_seconds .. g_end_seconds (sets g_order_seconds).
bool in_span(std::string_view stamp);
// The clerk-only filter: a line's clerk against slot 611 while g_clerkonly is 1.
bool clerk_kept(std::string_view clerk);
// Journal line r (table 7: report journal; 9: history line r) into the field buffer / grid.
void journal_line_to_buffer(int32_t r);
void journal_line_to_grid(int table, int32_t r);

// Items, contacts, orders: keeps row r as report row count + 1 when the report's rule says so.
void record_report_row(int table, int32_t r, int32_t& count);
// Journal and history lines with kind 0.
void journal_report_row(int table, int32_t r, int32_t& count);
// The department summary's accumulation of the line in the field buffer.
void department_line(bool in_range);
// Kinds 4, 6, 7: the grouped summaries' accumulation.
void group_line(bool in_range);
// The layout of reports 45 and 47; the row handed to the totals step.
int32_t department_layout(int32_t first_row);
// The group list layout of kinds 3-8; the row handed to the totals step.
int32_t group_layout(int32_t first_row);

// The cost figures of an item record (fields 10, 11 and 31), each distinct item read once per
// run; nullptr when its record cannot be read.
struct ItemCost {
    double cost10 = 0, cost11 = 0, units = 0;
};
const ItemCost* item_cost_of(std::string_view id);
void forget_item_costs();

// The seven sums of a department summary.
struct DepartmentSums {
    MoneySum sales, taxable, non_taxable, tax, tips, returns, discounts;
};
inline DepartmentSums g_department_sums;

// The keyboard poll of a long scan; nullptr reads the keyboard (CheckKeys). Tests script it.
inline int (*g_scan_key_poll)() = nullptr;

// Sets every global above back to its value at program start.
inline void reset_report_engine() {
    g_scan_key_poll = nullptr;
    g_report_totals_A = {};
    g_cctips.clear();
    g_total_salestrans = 0;
    g_total_blank_lines = 0;
    g_browser_total = 0;
    g_total_browser = 0;
    g_report_title3.clear();
    g_import_webdata = 0;
    g_domulti_reports = 0;
    g_department_sums = {};
    empty_report_groups();
}
