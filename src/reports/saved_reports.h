// Saved reports: the report rows written to disk as they lie in memory, and read back.
//
// A saved report is a dynamic-array file of report rows (a stored format):
//   offset 0   4 bytes   B = (highest row index + 1) x 3412, unsigned, big-endian
//   offset 4   B bytes   rows 0, 1, 2 ... in their 3412-byte stored form (row 0 carries nothing;
//                        in each row the row number is little-endian, the reference the record's
//                        file name)
// A report with no rows is the four bytes 0. Files are written atomically (a torn file is never
// left). A file whose count exceeds its size or is not a whole number of rows is damaged: it is
// reported once, set aside, and the report stays empty.
//
// Names: "db1".."db11" per tab (tabs 3 and 8 share "db8") in folder 5, "dblast" for tab 100 and
// "db" + the report number for other tabs in folder 0; "SalesTrans.browser-NN" (journal table)
// or "Lorvik.browser-NN" in folder 5, NN two digits, report numbers of 99 and above whole.
#pragma once

#include <cstdint>
#include <string>

// The name and folder save_browser uses for a tab.
struct SavedReportName {
    std::string name;
    int folder = 0;
};
SavedReportName saved_report_name_of_tab(int tab);
// The name save_browser_file uses for a table and report number.
std::string saved_report_file_name(int table, int report);
// The report number a saved report's name stands for.
int saved_report_number(const std::string& name);

// Writes the report rows as the named file of a folder; 0 or the write's status (reported).
int write_saved_report(const std::string& name, int folder);

// The save command (1, 5) over window 61: the file of the active tab. 0.
int save_browser(int tab);
// The second save command (1, 6): the file of the table and report number. 0.
int save_browser_file(int table);
// The open command (1, 2): asks for a saved report of folder 5 and shows it. 0.
int read_browser_file(int tab);
// Reads the named saved report of folder 5 into the report rows and shows it; 0 when shown.
int read_saved_report(const std::string& name, int tab);
// Forms the tab's file name and reads nothing (the add-items view counts the rows itself). 0.
int read_browser(int tab);
