// The printed report view (window 31, "Printed Report View") and report printing.
//
// One page layout serves the screen and paper: ReportWindow lays the columns out for the window
// and draws their titles, printinitlist does the same for a paper page and adds the header
// picture, and PrintReport draws one page's lines, the title block above them and the frame.
// The geometry and style come from layout layer 31: cells 1-10 are the printed columns (edges,
// font, field number in font row 4, alignment and entry format), cell 75 the lines' font, 77 the
// titles' font and the even lines' colour, 78 the text colour, 79 the rules, 80 the odd lines.
//
// What is printed (g_databrowser_print): 0 a list of records named by a string list, 1 the
// report rows, 2 the item rows of the item list; g_active_report_tab names the list and
// gDBCount_A of it the number of lines.
//
// Lines per page. The print job's page count and the pages drawn use the one routine below,
// report_lines_per_page, from the job's page: lines start 148 below the page top (list top 100
// plus the 48 of the header) and end 40 above its bottom. Page p starts at line
// (p - 1) x lines + 1, so every line is printed once whatever the paper.
#pragma once

#include <cstdint>
#include <string>

// Top of the title band (the report header block lies above it).
inline int16_t g_print_top = 118;
// Lines of one screen or page, as the last layout counted them.
inline int16_t g_scrollPageSize = 20;

constexpr int kReportListTop = 148;       // first line: list top (100) + header (48)
constexpr int kReportTitleTop = 118;      // the title band: list top + 18
constexpr int kReportTitleHeight = 30;    // the title band's height; a rule under it
constexpr int kReportPaperBottomGap = 40; // lines end this far above the page's bottom
constexpr int kReportViewWidth = 800;     // window 31's size when none is saved
constexpr int kReportViewHeight = 600;

// The line height: the tallest font among the printed columns (cells 1-10 of layer 31), at
// least 1; measured in the current port when there is one.
int16_t report_line_height();
// Lines a page of `page_bottom` points holds at a line height (at least 1).
int report_lines_per_page(int page_bottom, int line_height);
// The first line of page `page` (1-based) at `lines` lines a page.
int32_t report_page_first_line(int page, int lines);

// Opens window 31 if needed, lays out its columns and draws their titles. 0.
int ReportWindow();
// Lays out the columns of a paper page and draws the header picture and the titles. 0.
int printinitlist();
// Draws the lines and the title block of one screen (mode 0, 1) or printed page (mode = page). 0.
int PrintReport(int mode);
// Loads the record named by entry `line` of string list `list` (up to its first TAB) into table
// 0 of the field grid: contacts from folder 4, items from folder 7; other lists nothing. 0.
int get_data(int16_t line, int16_t list);
// The report browser's title (its information line 27).
std::string report_title();

// Sets every global above back to its value at program start.
inline void reset_printed_report() {
    g_print_top = 118;
    g_scrollPageSize = 20;
}
