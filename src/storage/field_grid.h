// The field grid, field labels, the field-order map, field-name files, report names and seating.
//
// The grid holds the current record of every table as text cells: cell (k, t) is field k of
// table t (items 1, contacts 2, sales orders 3, payments 4, general fields 6, purchase orders 7,
// locations and seating 9; table t + 10 holds table t's second label set). Labels are the names
// the user gives the fields; they are stored per table in field-name list files (entries 1-100
// the labels, 101-200 the second set). Table 9 also keeps the table-service locations: its
// cells (1-100, 9) are the current assignments, saved in "DB Seating".
//
// Every write into the grid, the labels and the map is bounded: an index outside the table is
// ignored and a text is cut to 255 characters, so no caller can write outside them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kGridFields = 223;    // fields 0-222
constexpr int kGridTables = 111;    // tables 0-110
constexpr int kLabelFields = 200;   // label positions 0-199
constexpr int kOrderMapTables = 11; // field-order map for tables 0-10
constexpr int kReportNames = 101;   // report names 1-100
constexpr int kOrderTypes = 101;    // order types 1-100
constexpr size_t kMaxText = 255;    // a system text is at most 255 characters

// The field grid: gFD_A[k][t] is field k of the current record of table t.
extern std::array<std::array<std::string, kGridTables>, kGridFields> gFD_A;
// Field labels: g_field_label_A[p][t] names field p of table t (t + 10: the second set).
extern std::array<std::array<std::string, kGridTables>, kLabelFields> g_field_label_A;
// Field-order map: g_field_order_A[c][t] is the grid field that column c of a tab-delimited
// line fills for table t (tables 1 and 2; the others map column c to field c).
extern std::array<std::array<int16_t, kOrderMapTables>, kLabelFields> g_field_order_A;
// Report names 1-100 that the user gave to reports ("DB Reports").
extern std::array<std::string, kReportNames> g_reportname_A;
// Order types 1 .. g_ordertype_count, taken from the second label set of table 9.
extern std::array<std::string, kOrderTypes> g_ordertype_A;
// Number of order types held in g_ordertype_A.
extern int g_ordertype_count;
// Number of fields a table has when default labels are used.
extern int16_t g_totalfields;
// Field-name files of the order tables: 0 sales mode "DB OrderFields", 1 purchase "DB POFields".
extern std::array<std::string, 2> g_fieldname_list_A;

// Bounded access. Reads outside the tables give an empty text (or -1 for the map); writes
// outside them are ignored.
const std::string& field_cell(int field, int table);
void set_field_cell(int field, int table, std::string_view text);
const std::string& field_label(int field, int table);
void set_field_label(int field, int table, std::string_view text);
int field_order(int column, int table);
void set_field_order(int column, int table, int field);

// The field-name file of a table in folder 5 (tables 3 and 7 by sales or purchase mode);
// empty for a table that has none.
std::string field_name_file(int table);

// Loads a table's field-name file into its labels and the order map, or the default labels
// when the file is missing; result 0.
int open_field_names(int table);
// Writes a table's labels to its field-name file, then the report names to "DB Reports". Both
// files are shared: each is updated under its lock and merged by entry, so a label this station
// did not change since it was read or written takes the stored text (another station's change),
// and the labels shown follow what was written.
[[nodiscard]] int save_field_names(int table);

// The entries of each table's field-name file (1-200) and of "DB Reports" (1-100) as last read or
// written; empty when never read.
inline std::array<std::vector<std::string>, kGridTables> g_field_names_base_A{};
inline std::vector<std::string> g_report_names_base;

// Sets every global above back to its value at program start.
inline void reset_field_name_bases() {
    g_field_names_base_A = {};
    g_report_names_base = {};
}
// Sets labels (1-100, t) and (1-100, t + 10) to the defaults and the order map to 1-100.
int read_field_labels(int table);
// Loads "DB Reports": each non-empty entry replaces the report name of that number.
int open_report_names();
// Loads the labels (and for table 9 the seating cells) from "DB Seating" (table 9, folder 17)
// or the table's field-name file; a missing file changes nothing.
int OpenSeating(int table);
// Writes labels 1-100 of the table (table 9: first copied from cells (1-100, 9)) to
// "DB Seating" in folder 17.
[[nodiscard]] int SaveSeating(int table);
