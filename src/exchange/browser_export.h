// The browser export (the report in window 61 as TAB text, with extra columns for a few reports),
// the session rebuild that runs through it, and the database export of every item or contact.
//
// Files people open in their own programs: written as UTF-8, whole and atomically. The rebuild
// empties the open session's journal only when it really runs (the report browser showing an
// order report, 61-65), after a dated copy of the journal file is kept; each day journal it
// rewrites gets a dated copy in the history folder first.
#pragma once

#include <cstdint>
#include <string>

// 1 while a session-rebuilding export is pending (the next browser export rebuilds).
inline int16_t g_session_fix = 0;

// Exports the report browser's report: `automatic` 1 names the file itself in the preferences
// folder (and keeps the name in field-buffer slot 639 once written), 0 asks with a save panel
// (a rebuild writes "export"). 0, or the status of the failed write; kNothingExported when the
// panel was cancelled.
int export_browser(int16_t automatic);
// Writes every item (1), contact (2) or order-list order (3) as a line of fields 1-99. 0 or the
// write's status; kNothingExported when cancelled or for another table.
int export_database(int16_t table);
// Special item 6: with the report browser showing an order report, keeps a dated copy of the
// open session's journal, empties it, marks the rebuild and exports; elsewhere nothing. 0.
int export_browser_session_rebuild();

// A dated copy ("name yyyymmdd-hhmmss") of a file of `folder` in the history folder, made before
// the file is rewritten; false when the file is there but could not be copied (reported).
bool keep_dated_copy(int folder, const std::string& name);

// The automatic export name of report `report` for today: "r-STORE-NN-yymmdd.txt".
std::string automatic_export_name(int16_t report);

// Sets every global above back to its value at program start.
inline void reset_browser_export() {
    g_session_fix = 0;
}
