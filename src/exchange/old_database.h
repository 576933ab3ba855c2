// The previous version's database, converted into the current one.
//
// The old folder is only read: nothing is written or made in it, and a folder without "data" is
// refused. Record files become list files of the same names, session files become journal files
// named like day session files (converted in a journal of their own, so the open session's
// journal stays as it is), and four layout and keypad files are copied where the current
// database has none. A converted "Preferences" hands its upload password to the secret store at
// once. Before anything is written the files it would write over are listed and the owner is
// asked; each replaced file first gets a dated copy in the history folder. The report "Import
// Report" with the time (preferences folder) lists the files skipped, converted and replaced.
#pragma once

#include <string>
#include <vector>

// Converts the chosen previous database. Result 0.
int UpdateLorvik();
// The converted name of an old session file ("" when the name is no old session name).
std::string old_session_name(const std::string& name);
// The entries of an old record file (entry 1 first); false when the bytes are no such file.
// `first_is_entry_0` drops the first string (record files; session files keep it).
bool old_record_entries(const std::string& bytes, bool first_is_entry_0,
                        std::vector<std::string>& entries);
// What the last conversion did (its report's lines).
inline std::vector<std::string> g_conversion_report;

// Sets every global above back to its value at program start.
inline void reset_old_database() {
    g_conversion_report.clear();
}
