// The record-level end of every import into item and contact records, and the readers that load
// the record behind a row of a record table.
//
// The import of the exchange subsystem reads a file, splits each data line into field-buffer
// slots 1-100 and calls import_to_file once per line; this topic finds the record by its key,
// copies the columns into it, applies stock changes with a history line, fills the defaults and
// writes the record back. A record file is only ever named by its key through the folder table,
// so a key from a file can never leave the record folder.
//
// Tab-delimited component lines: a line whose first column begins with "*" adds a component to
// the record of the last record line (slot 613 keeps that key from one line to the next). A
// record has room for ten components (entries 301-310 the quantities, 311-320 the ids); further
// component lines of the same record change nothing and are counted in
// g_import_ignored_components for the import's report.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// ---- import state, set by the caller for the length of an import ----

// The format being imported: 4 the system's own database format, 5 QuickBooks, 6 tab-delimited.
inline int16_t g_importmethod = 6;
// Nonzero while a QuickBooks list is imported (its fields are placed by g_import_field_order_A).
inline int16_t g_QBimport = 0;
// QuickBooks lists: the field-buffer slot (0-850) that holds record field k (k = 1-100); entry 1
// also names the key slot for formats other than 4, 5 and 6.
inline std::array<int16_t, 101> g_import_field_order_A{};
// Column k (1-100) of a line fills this record field (0 fills entry 0, which is never saved).
inline std::array<int16_t, 101> g_field_import_A{};
// Tab-delimited: the number of component lines met since the last record line.
inline int16_t g_importcomponents = 0;
// Component lines beyond the tenth of one record, ignored; the import reports and resets it.
inline int32_t g_import_ignored_components = 0;
// How an imported stock figure (column 9 of an item line) is applied: 0 replaces the stock,
// 1 adds to it, 2 subtracts from it; any other value leaves the stock as it is.
inline int16_t g_inventory_update_method = 0;
// The folder of the record files worked on: 7 items, 4 contacts.
inline int16_t g_database_folder = 7;
// 1 when extract_from_file read its record, 0 when not.
inline int16_t g_itemread = 0;

// Field-buffer slots of the import.
constexpr int kLastRecordKeySlot = 613; // the key of the last record line (tab-delimited)
constexpr int kHistoryNoteSlot1 = 321;  // becomes field 13 of the history line
constexpr int kHistoryNoteSlot2 = 322;  // becomes field 15 of the history line
constexpr int kHistoryField19Slot = 330;
constexpr int kMaxKeyChars = 29; // an imported key holds 1-29 characters
constexpr int kMaxComponents = 10;

// Applies the line in field-buffer slots 1-100 to one record file (rules in the .cpp); result 0.
int import_to_file();
// Builds the history line of an imported stock change in slots 301-320 and stores it in the
// first entry from 500 of string list 4 that holds fewer than 3 characters; result 0.
int create_import_entry(std::string_view key, double figure, std::string_view description);
// Downloads an address (HTTP or HTTPS only) into the local file `path`. A failed transfer, an
// error page or a file over the size limit leaves no file at `path` (an earlier file there is
// removed first, so it can never be imported in its place). 0 when the file arrived, otherwise
// the platform's status.
[[nodiscard]] int ReadRemotefile(std::string_view address, const std::string& path);
// Reads the record of row `row` of the item (kind 1) or contact (kind 2) table (other kinds: the
// key already in slot 1, items folder) into string list 4 and the field buffer. 0 when read;
// 1 for a negative row, a row beyond the table, an empty key or an unreadable record (only the
// last empties slots 1-100 and the item options).
[[nodiscard]] int extract_from_file(int32_t row, int kind);
// Reads the record of a row (as above, without range tests) into string list 0 and slots 1-100
// (entries 5-100 cut to 63 characters); an unreadable record leaves slots 2-100. Result 0.
int extract_from_file2(int32_t row, int kind);

// Sets every global above back to its value at program start.
inline void reset_tab_import() {
    g_importmethod = 6;
    g_QBimport = 0;
    g_import_field_order_A = {};
    g_field_import_A = {};
    g_importcomponents = 0;
    g_import_ignored_components = 0;
    g_inventory_update_method = 0;
    g_database_folder = 7;
    g_itemread = 0;
}
