// The report rows: one compact store of rows, and the row tables 15, 16 and 17 over it.
//
// A report row is 13 column texts (0-255 characters each; 1-12 shown, 13 the hidden reference
// column), the file reference of the record it was built from, and a signed row number. Its
// stored form (saved reports, exports) is 3412 bytes: 13 texts of a length byte and 255
// characters, the 80-byte reference (a length byte and the record's file name), and the row
// number in machine order. In memory a row is kept compact: its texts back to back, each with
// a length byte, no padding; a journal row takes ~150 bytes instead of 3412.
//
// Tables 15 (the report rows), 16 (rows found by a search) and 17 (the unfiltered copy) are lists
// of row ids over the one store, indexed from 1 (row 0 exists and is kept, as are gaps; an index
// never written reads as an empty row). Copying a row from one table to another shares it; a row
// is copied only when it is written while another list holds it, so a search and its restore
// move ids, never texts.
//
// Every reader goes through the accessors below, never through dynamic arrays 15-17 (which stay
// empty). A view handed out by report_cell stays valid until the next write to any table.
#pragma once

#include "common/array_numbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kReportColumnCount = 13;    // texts per row; 13 is the hidden reference column
constexpr int kReportTextBytes = 256;     // a text's stored width: length byte and 255 characters
constexpr int kReportReferenceBytes = 80; // the file reference's stored width
constexpr int kReportRowBytes = kReportColumnCount * kReportTextBytes + kReportReferenceBytes + 4;
static_assert(kReportRowBytes == 3412);

// A row while it is built or read whole.
struct ReportRow {
    std::array<std::string, kReportColumnCount + 1> text; // [1..13]; [0] unused
    std::string reference; // the record's file name (at most 79 characters); empty for journal rows
    int32_t number = 0;    // the row number the builders set
};

// --- reading ---------------------------------------------------------------------------------

// The highest index written in a table (0 when empty or only row 0 was written).
int32_t report_row_count(int table);
// Column 1-13 of a row; empty outside the table or for another column. The view stays valid
// until the next write to any row table.
std::string_view report_cell(int table, int32_t row, int column);
inline std::string report_text(int table, int32_t row, int column) {
    return std::string(report_cell(table, row, column));
}
int32_t report_row_number(int table, int32_t row);
std::string report_reference(int table, int32_t row);
ReportRow report_row(int table, int32_t row);
// The row's 3412-byte stored form into `out` (kReportRowBytes bytes).
void report_row_stored_form(int table, int32_t row, uint8_t* out);
std::string report_row_bytes(int table, int32_t row);

// --- writing ---------------------------------------------------------------------------------

// Writes a whole row (texts cut to 255 characters, the reference to 79). An index beyond the end
// extends the table.
void put_report_row(int table, int32_t row, const ReportRow& value);
void set_report_text(int table, int32_t row, int column, std::string_view text);
void set_report_row_number(int table, int32_t row, int32_t number);
void set_report_reference(int table, int32_t row, std::string_view reference);
// Reads a row from its 3412-byte stored form (length bytes clamped).
void put_report_row_stored_form(int table, int32_t row, const uint8_t* bytes);
// Makes row `to_row` of `to_table` the same row as `from_row` of `from_table` (shared, no copy).
void share_report_row(int from_table, int32_t from_row, int to_table, int32_t to_row);
// Makes table `to` hold the same rows as table `from`, index for index (shared).
void share_report_rows(int from, int to);
// Empties a table.
void empty_report_rows(int table);
// Makes room for rows 0 .. count - 1 of a table (a builder about to write many rows).
void reserve_report_rows(int table, int32_t count);

// Bytes the store holds for its rows and tables (the speed goals measure it).
size_t report_rows_memory();

// Empties every table and releases the store.
void reset_report_rows();
