// Report columns: the column model every report and list shows in a data browser.
//
// Each report and list has twelve data columns; for each the model holds the record field shown,
// the title, the width in pixels, the format code and whether the column is totalled. The model
// is set for the current report number and table by set_browser_dimensions: a default set per
// table, the per-report changes (both kept as data tables in report_columns.cpp, not as code),
// the report's custom layout when its layout record carries the marker, scaling by the browser
// font size, and the limits. The report engine, the row builders, the totals, the printed view
// and the exports read the model; nothing else writes it.
//
// Invariants:
//   - after a set-up every width of columns 1-20 lies within 100..500 (a width of 9 or less
//     becomes 100, one of 1001 or more 500), and the browser's own columns never exceed 400;
//   - contact fields 95 (the card) and 99 (the password hash) are never a column's field: a set
//     or a custom layout that names them shows an empty column (field 0) instead;
//   - g_browser_columns_A is the identity map after every set-up.
// Titles live in gcBrowserlabel_A (entries 1-20; 14 the any-column search choice).
#pragma once

#include "platform/browser.h"
#include "reports/report_rows.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int kColumnSlots = 21;     // columns 0-20 of every column array
constexpr int kDataColumns = 12;     // columns 1-12 carry data
constexpr int kReferenceColumn = 13; // width entry 13: the "Reference" column
constexpr int kAnyColumnTitle = 14;  // title entry 14: the any-column search choice
constexpr int kReportNumbers = 301;  // report numbers 0-300
constexpr int kDbFieldTables = 11;   // tables 0-10 of g_dbfield_A
constexpr int kBrowserHandles = 201; // data-browser handles 0-200

// Browsers by number.
constexpr int kReportBrowserHandle = 9; // the report window's report browser
constexpr int kItemListHandle = 1;      // the item list
constexpr int kContactListHandle = 2;   // the contact list

// Format codes of a column.
constexpr int16_t kColumnText = 0;
constexpr int16_t kColumnMoney = 1;
constexpr int16_t kColumnWhole = 2;
constexpr int16_t kColumnLayoutMoney = 3; // taken over from a layout cell's entry format 3
constexpr int16_t kColumnLayoutWhole = 4; // taken over from a layout cell's entry format 4
constexpr int16_t kColumnDate = 9;

// Width of each column 1-12 in pixels; entry 13 the "Reference" column.
inline std::array<int16_t, kColumnSlots> g_dbcolumn_width_A{};
// Width of each column in the report's custom layout.
inline std::array<int16_t, kColumnSlots> g_browser_column_width_A{};
// 1 for a report number whose custom layout applies.
inline std::array<int16_t, kReportNumbers> g_applycustombrowser_A{};
// The field column k showed when table t's columns were last set: entry k * 11 + t.
inline std::array<int16_t, kColumnSlots * kDbFieldTables> g_dbfield_A{};
// Data-browser handles by number (9 the report browser, 1 the item list, 2 the contact list).
inline std::array<platform::BrowserRef, kBrowserHandles> gHIBrowser_A{};
// The table whose columns were set before the current set-up (the report: g_last_browser_report).
inline int16_t g_last_browser_header = 0;
// The item field report 8 titles its second column with (0 = unset, then 13).
inline int16_t g_profit_field = 0;
// Rows of the report shown, as the last count took them.
inline int32_t g_total_browser_items = 0;

// Sets the column model for g_browser_report and applies it to a browser: mode 0 the report
// browser, mode 1 the list browser of table 1 or 2, any other mode the model only.
void set_browser_dimensions(int mode, int table);
// The columns and formats (1-20) the rows of table 1 (items) or 2 (contacts) are built by, as
// their list gives them; the table's row columns (g_dbfield_A) are set by them. The column model
// of the report or list shown is kept (its report, table, titles, widths, formats and the report
// layout read for it): a record saved or taken in at idle must not retitle the report shown.
struct ListRowColumns {
    std::array<int16_t, kColumnSlots> columns{};
    std::array<int16_t, kColumnSlots> formats{};
};
ListRowColumns list_row_columns(int table);
// The default column set of a table for the current report, with widths scaled to `font_size`.
void BrowserDefaults(int mode, int table, int font_size);
// Loads the labels of a transaction table (0 order lines, 7 journal, 9 history lists) from its
// string list and stores its TAB-separated header line as entry 0 of string list `table`.
void build_transactionheader(int table);
// Configures (add 0) or creates and configures (add 1) the columns of a list browser.
int AddColumns(platform::BrowserRef browser, int add);
int SetColumnName(platform::BrowserRef browser);
// Sets one column's header title: -50 when the browser is not a valid control, else 0.
int SetColumnTitle(platform::BrowserRef browser, uint32_t property, const std::string& title);
// g_total_browser_items := the number of report rows.
void totalbrowserrecords();
// Enables (1) or disables (0) the report window's buttons 5004, 20, 19, 21 and 22.
void report_buttons(int state);

// Entry `entry` (1-25) of the program's label list 4002-4006 (the transaction tables' field
// labels); empty for any other list or entry.
std::string transaction_label(int list, int entry);
// The width a default set's width reads at a browser font size (truncated, at most 400).
int scaled_column_width(int width, int font_size);

// Sets every global above back to its value at program start.
inline void reset_report_columns() {
    g_dbcolumn_width_A = {};
    g_browser_column_width_A = {};
    g_applycustombrowser_A = {};
    g_dbfield_A = {};
    gHIBrowser_A = {};
    g_last_browser_header = 0;
    g_profit_field = 0;
    g_total_browser_items = 0;
}
