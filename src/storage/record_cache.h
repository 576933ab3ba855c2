// Record caches: the item and contact row tables, their cache files and key lookup.
//
// Items and contacts are one record file each, which is slow to list, so lists, reports and key
// lookups work on two row tables built by scanning the record folders: dynamic array 23 (items)
// and 22 (contacts) of 1688-byte rows, rows from 1 (row 0 is a working row refreshed by ordinary
// record reads). The tables are cached whole as "_dbitems" and "_dbcontacts" in folder 5, so the
// row layout is a stored format:
//
//   offset    size  content
//   0         4     not written
//   4         64    the record key (field 1)
//   68        256   columns 2, 3, 4: fields g_dbarray_A(2..4)
//   836       64    columns 5 .. 12: fields g_dbarray_A(5..12), cut to 63 characters
//   1348      256   not written
//   1604      80    the record file: its stored name, length-prefixed (in the table's folder)
//   1684      4     not written
//
// Invariants:
//   - the row counts (g_totalitems, gDBCount_A(1); g_totalcontacts, gDBCount_A(2)) always equal
//     the rows in the table: a scan counts only the files it could read, viewing a record does
//     not change them, adding and deleting a row move them by one;
//   - a key index is kept beside each table (upper-cased key -> rows); it is rebuilt whenever the
//     table changed behind its back (the array's generation), so a lookup always answers as a
//     scan of rows 1, 2, ... comparing upper-cased keys would: the first equal row.
#pragma once

#include "common/folder_numbers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kItemRows = 23;    // dynamic array of the item row table
constexpr int kContactRows = 22; // dynamic array of the contact row table

constexpr int kRowBytes = 1688;
constexpr int kRowKey = 4;             // 64 bytes
constexpr int kRowWideColumns = 68;    // columns 2-4, 256 bytes each
constexpr int kRowNarrowColumns = 836; // columns 5-12, 64 bytes each
constexpr int kRowFileRef = 1604;      // 80 bytes
constexpr int kKeyWidth = 64;
constexpr int kWideWidth = 256;
constexpr int kNarrowWidth = 64;
constexpr int kFileRefWidth = 80;

constexpr int kMaxClerks = 200;

// Row counter of the item table while scanning; equals its rows.
extern int32_t g_totalitems;
// Row counter of the contact table while scanning; equals its rows.
extern int32_t g_totalcontacts;
// Row counts the report browser uses: 1 items, 2 contacts, 3 order list rows.
extern std::array<int32_t, 30> gDBCount_A;
// Stale flags: 1 items, 2 contacts; 1 when a record changed since the table was built.
extern std::array<int16_t, 3> g_index_change_A;
// Clerks found while scanning the contacts: entries 1 .. g_inclerk, key + " - ".
extern std::array<std::string, kMaxClerks + 1> g_clerks_A;
// Number of entries in the clerk list.
extern int g_inclerk;
// Cache file names in folder 5.
extern std::string gdynamicItem;
extern std::string gdynamicContact;
// List columns: the record field shown in column k (2-12); set by the list set-up.
extern std::array<int16_t, 21> g_dbarray_A;
// Column formats: 1 when column k of the item table is a money column.
extern std::array<int16_t, 21> g_dbformat_A;
// The text shown for a zero amount in a money column.
extern std::string g_dash;

// The row table (dynamic array) of a kind: 1 items, 2 contacts; -1 otherwise.
int row_table_of(int kind);

// --- Building ------------------------------------------------------------------------------

// Lists a folder: folder 7 rebuilds the item table, folder 4 the contact table and the clerk
// list, any other folder puts the file names into string list 9 entries 1 .. n. With
// `write_cache` 1 the rebuilt table is written to its cache file. Folder above 119: nothing.
// Progress mode 1 moves the progress bar every 50 files. Result 0.
int searchfolder(int progress_mode, int folder, int write_cache);
// Appends a row for the record just saved from string list 1 (kind 1) or 2 (kind 2), with the
// last-written file reference; result 0.
int AddToDynamic(int kind);
// Appends a row for the record in string list 1 (kind 1) or 2 (kind 2) whose file is (or will be)
// `file_name` in the table's folder; the counts follow. Result 0.
int add_record_row(int kind, const std::string& file_name);
// Fills row `row` of a table from a record's fields (entry k = field k): the key, columns 2-12
// (item money columns formatted when `format_money`) and, when `file_name` is given, the record
// file. Used by the scan, AddToDynamic and the record-read hook.
void fill_record_row(int kind, int32_t row, const std::string* fields, size_t count,
                     bool format_money, const std::string* file_name);

// --- Cache files ---------------------------------------------------------------------------

// Starts reading both cache files on worker threads (unless start-up scans the folders
// instead), so that read_items and read_contacts find them read. Start-up calls it as soon as
// the folder table is built, and sets up the windows meanwhile.
void read_record_caches_ahead();
// Read the cache file in folder 5 into the item / contact table when it exists. A damaged cache
// is reported, set aside and rebuilt by scanning the record folder. Result 0.
int read_items(std::string_view name);
int read_contacts(std::string_view name);
// Writes a table to its cache file in folder 5; the status of the write.
[[nodiscard]] int write_record_cache(int kind);

// --- Lookup ----------------------------------------------------------------------------------

// The number of rows: 1 items, 2 contacts, 3 order list rows, 7 session journal, 9 report rows,
// 23 array 1; 18 the element count of array 0; any other kind 0.
int32_t DBCount(int kind);
// The first row from `start` (at least 1) of the item (kind 1) or contact (kind 2) table whose key
// equals `key` ignoring case, through the key index; -1 when none (or another kind).
int32_t record_index_find(int kind, int32_t start, std::string_view key);
// The row (from 1) of the first row whose key equals the key ignoring case; 0 when none.
int32_t itemRecord(std::string_view key);
int32_t contactRecord(std::string_view key);
// The order list row whose file name equals the key ignoring case; 0 when none.
int32_t orderRecord(std::string_view key);
// The key (field 1) and column k (2-12) of a row; empty outside the table.
std::string row_key(int kind, int32_t row);
std::string row_column(int kind, int32_t row, int column);
// The stored name of the row's record file (empty when unknown).
std::string row_file_name(int kind, int32_t row);

// --- Deleting --------------------------------------------------------------------------------

// Removes the row of a key from its table (1 items, 2 contacts, 3 orders; later rows move up)
// and redraws the open list window; result 0.
int dataDelete(int kind, std::string_view key);
// Deletes a record file from a folder and then its row. Result 0; the lookup error when the file
// is missing; 1 for a folder above 119 or an empty name; the delete error when the file could not
// be deleted (the row is then kept).
[[nodiscard]] int FileDelete(int kind, std::string_view name, int folder);

// Connects the row table to the list-file reader (records read into list 1 or 2 refresh the row
// the reader is given). Called once at start-up; harmless to call again.
void install_record_read_hook();
