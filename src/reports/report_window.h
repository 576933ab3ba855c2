// The report window (61): every action of the window arrives as one code of button_browser,
// which reads the window's choices, picks the report's source and runs the engine.
//
// Sources of journal reports: each loads into the report journal once (never the open session's
// array 8): the open session's journal (folder 20), a clerk's session of today, one day's file,
// the day files of a span (get_sales) or "_TransactionJournal" (folder 17). A source file that
// does not exist leaves the journal as it was.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Window state of the report window.
inline int16_t g_sales_inprogress = 0;      // the session warning was shown since the window opened
inline int16_t g_open_browser_view = 0;     // 1: the database view of the report's table is asked
inline int32_t g_report_name_counter = 100; // client-mode upload names: the next counter
// Column rectangles of the report window 31 (top, left, bottom, right), columns 1-20.
inline std::array<std::array<int16_t, 4>, 21> gColRect_A{};
// Width of the report window's content.
inline int16_t g_windowwidth = 0;
// Right limit of a report list's columns: the page's right edge, or the window's in layout mode.
inline int16_t g_right_column = 0;

// Field-buffer slots of the day-end upload names.
constexpr int kDayEndDaySlot = 638;  // yymmdd.txt
constexpr int kDayEndFileSlot = 639; // the day-end report file

// Applies one code of the report window; 0.
int button_browser(int code);
// Opens the report window for a record kind; 0.
int DatabaseBrowser(int kind, int report);
// Prepares window 61 and runs the engine for g_browser_header; 0.
int BuildBrowserWindow();
// The search-type pop-up (control 5003) changed: its value becomes g_search_type. Clerk only (10)
// is the clerk's own session: without a clerk ID in slot 611 the current clerk's is put there.
int browser_search_type_chosen();
// Closes window 61 with its state reset (mode is not used); 0.
int kill_browser(int mode);
// Resets the report window's state; 0.
int close_browser();
// Selects window 61; keys have no further effect. 0.
int keypress_browser(int key);
// Reads the browser's item list and leaves it as it is. 0.
int browser_sort();
// The list command (19002): the list of the front window or active tab. 0.
int showDataList();
// The contact list for picking the order's customer. 0.
int BuildScanClientID();

// Loads a journal file of a folder into the report journal (emptied first) when it exists; the
// lookup's status otherwise (the journal then keeps what it held).
int load_report_journal(int folder, const std::string& name);
// The day-end upload file name of a day (slot 639's rule): "S-" + company + "-" + yymmdd.txt.
std::string upload_file_name(int16_t day, int16_t year);

// Sets every global above back to its value at program start.
inline void reset_report_window() {
    g_sales_inprogress = 0;
    g_open_browser_view = 0;
    g_report_name_counter = 100;
    gColRect_A = {};
    g_windowwidth = 0;
    g_right_column = 0;
}
