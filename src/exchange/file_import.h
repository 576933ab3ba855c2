// The import of item and contact files: tab-delimited with a header row of field labels, the
// system's own fixed-column format and accounting (IIF) lists.
//
// An import reads the file whole (at most 64 MiB) and checks every line before it writes
// anything. Lines it cannot take are skipped and reported with their number (a CR LF pair ends
// one line, as an editor counts) and the reason: an empty key or one of more than 29 characters,
// a component without a record line above it or past the tenth, a stock figure that is no number,
// a new record whose line gives no field 1 equal to its key. The records are then written one by
// one through the record save (the record's lock, the stored record re-read, only the changed
// fields applied), and only records that really change are written. A write that fails stops the
// run there. Lines taken with a doubt are reported too: a field cut to 254 characters, more
// columns than the header names, an ID a later line repeats (the later fields win), a word in a
// figure field (stored as it stands). A quoted field keeps its line breaks as blanks.
// The report "Import Report" with the time (preferences folder) lists the skipped lines, the
// doubtful ones, then each record created or changed; a notice gives the counts. A file that
// cannot be read says so.
//
// Keys name record files through the folder table, so no key leaves the record folder. Only the
// items and contacts tables take imports; another tab is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Import methods (g_importmethod).
constexpr int16_t kImportOwnFormat = 4;
constexpr int16_t kImportIif = 5;
constexpr int16_t kImportTabDelimited = 6;
// import_file modes: 0 asks for the file, 1 takes the named file of the preferences folder.
constexpr int kImportAsk = 0;
constexpr int kImportNamed = 1;

// The largest file an import reads.
constexpr int64_t kMaxImportBytes = 64LL * 1024 * 1024;

// What the last import did, for its caller and its tests.
struct ImportOutcome {
    int32_t lines = 0;    // lines read
    int32_t created = 0;  // records created
    int32_t changed = 0;  // records changed
    int32_t skipped = 0;  // lines skipped
    int32_t noted = 0;    // lines taken but cut or doubtful (listed in the report)
    bool failed = false;  // a write failed and stopped the run
    bool refused = false; // the file could not be read, or the tab takes no imports
    std::string report;   // the report's name in the preferences folder ("" when none)
    std::vector<std::string> report_lines;
};
inline ImportOutcome g_last_import;

// Imports a file into the table of the active tab (1 items, 2 contacts) by g_importmethod.
// Result 0.
int import_file(const std::string& name, int folder, int mode);
// The same for callers that only choose the file mode.
int import_file(int mode);
// Imports the bytes of a file (what import_file does once the file is read).
void import_bytes(const std::string& bytes);

// Sets every global above back to its value at program start.
inline void reset_file_import() {
    g_last_import = {};
}
