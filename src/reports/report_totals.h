// Report totals and summaries: the tail of a run (totals row, hourly rows of report 52, the
// payment-type summary of report 43), the titles and info lines, and the filled browser.
#pragma once

#include <cstdint>

// Info lines of the report window (g_browserinfo_A).
constexpr int kInfoTitleLine = 27;
constexpr int kInfoSubtitleLine = 28;
constexpr int kInfoDateLineNumber = 29;
constexpr int kInfoSearchLine = 30;
constexpr int kInfoFoundLine = 33;

// Finishes a run of n rows (0: a saved report read back); 0.
int add_browser_totals(int32_t n);
// The payment summary from row r (report 43's layout); the first row after it.
int32_t browser_payment_report2(int32_t r, double total, double bank, double cards, double tips);
// The same one column further right (the department summary's layout); tips from g_cctips.
int32_t browser_payment_report(int32_t r, double total, double bank, double cards);
// Shows the info lines on window 61; 0.
int display_browserinfo();
// Shows the info lines with `found` on the found line: a browser fill leaves gTB at the next free
// row, so the fills show the rows found before it.
int display_browserinfo_found(int32_t found);
// Row counts and totals for a table before a report is reused; 0.
int browser_set_all(int table);
