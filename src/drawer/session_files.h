// Drawer sessions: the session index "DB Sales", the session's journal files and the life of a
// session (continue, close, close and restart, the change of the sales day).
//
// A drawer session is one clerk's use of one cash drawer, with a starting cash amount, within
// one sales day. The station keeps exactly one index, "DB Sales" (folder 15, the station's own
// in multi-user mode), in string list 9:
//
//   1  sales folder name (g_todaysalesfolder)   8   session counter, "######"
//   2  session day (" 74": read by value)        9   status, "Open" or "Closed"
//   3  clerk                                     10-13 print counters of printers 1 and 2
//   4  last activity, date + " " + "HH:mm:ss"    14-19 empty
//   5  starting cash as typed                    20  entry 1 before the last rewrite
//   6  drawer name                               7   drawer reset date (as entry 4)
//
// A rewrite by clear_drawer starts from an empty list, so entries it does not set are empty.
// A missing index means there is no session: its readers then do nothing.
//
// The journals (dynamic array 8, written and read whole): the open session's "_session" in
// folder 20 (the station's own in multi-user mode), "_TransactionJournal" in folder 17 (the
// journal as it stood when a session was closed and restarted), and the day file
// "_session_YYYY_DDD" in folder 17, the journal of one sales day.
//
// Invariants:
//   1. The day file is shared by the stations of a shop. Every change of it (the merge of a
//      closing session, the creation on the first use of a day, a clerk's log-on event) holds
//      its lock from the read to the write, and a creation never replaces a file that another
//      station made meanwhile.
//   2. A journal or totals file that exists but cannot be read is never overwritten: the step
//      that needed it is skipped and reported on the console.
//   3. Closing on another day: a session stored on a day other than today is closed into the
//      day file of its own day: this year's, or last year's when its day lies after today.
//
// Each close writes, in order: the day file (multi-user mode), index entry 2, the archive of
// "DB Payments", the "Close Drawer" record, "DB Payments", then "_TransactionJournal" (restart
// only), the emptied open journal, "DB Sales", "DB Order Index" and, with preference 27, the
// walk-in contact "_SALES" without its history.
#pragma once

#include "common/session_state.h" // the journal names, drawer, clerk and sales day

#include <array>
#include <cstdint>
#include <string>


// --- the session in memory (loaded from the index by the session window) ---

inline std::string g_last_activity;          // index entry 4
inline double g_starting_cash_in_drawer = 0; // numeric value of index entry 5
inline std::string g_drawer_reset_date;      // when the session started (entry 7)
inline std::string g_sessionstatus;          // "Open", "Closed", or empty without an index
inline int32_t g_print1startcount = 0;       // first and last print counters of printer 1
inline int32_t g_print1endcount = 0;
inline int32_t g_print2startcount = 0; // and of printer 2
inline int32_t g_print2endcount = 0;
// Sessions cleared since the program started (never read back from entry 8).
inline int32_t g_session_counter = 0;
// 1 while the session report is limited to one clerk.
inline int16_t g_clerkonly = 0;
// The session title the report browser shows.
inline std::string g_currentsession_name;
// 1 while an end-of-day command (3004) is under way.
inline int16_t g_endofday = 0;

// The index and its list, folder and the journal folders.
inline constexpr const char* kSessionIndexFile = "DB Sales";
inline constexpr int kSessionIndexList = 9;
inline constexpr int kSessionIndexFolder = 15;
inline constexpr int kOpenJournalFolder = 20;
inline constexpr int kClosedJournalFolder = 17;
inline constexpr int kSessionArchiveFolder = 14;
inline constexpr const char* kRestartJournalFile = "_TransactionJournal";
inline constexpr const char* kOrderIndexFile = "DB Order Index";

// Opens the day's journal into array 8, or starts the day: the journal in memory becomes the
// day file, the previous session is closed and the session totals are cleared. Day 0 is today.
// Result 0.
int find_session(int16_t day);
// Marks the station's session "Open" for today and names it; 1 when the index was read, else 0
// (nothing changed).
int continue_drawer(int16_t mode);
// Merges the session into its day, clears the payment totals and marks the drawer not started.
// Day 0 is today; `year` 0 the year of today's business day. Result 0.
int end_session(int16_t day, int year = 0);
// Blanks entries 1-100 of "DB Payments" and zeroes the payment totals; result 0.
int clearpayment_totals();
// Blanks the payment totals, the hourly totals and the hourly part of "DB DailyTotals"; result 0.
int clear_session_totals();
// Copies the open journal into the day file (multi-user mode), archives "DB Payments" and
// journals "Close Drawer". Result 0.
int merge_session_day(int16_t day, int year = 0);
// Closes a session stored on another day: mode 0 any day other than today, mode 1 any day.
// Result 0.
int check_sales(int16_t mode);
// Saves and empties the journal and rewrites the index: mode 1 closes and opens the next
// session ("Open"), mode 3 closes it ("Closed"). Result 0.
int clear_drawer(int16_t mode);
// Closes the current session and starts the next one, then shows the home and orders tab.
int ClearDrawer();

// "HH:mm:ss" of a moment.
std::string clock_time_text(int64_t seconds);
// The date in the user's format, one blank and "HH:mm:ss" of now (index entries 4 and 7).
std::string session_stamp_now();

// Sets every global above back to its value at program start.
inline void reset_session_files() {
    g_drawer_reset_date = {};
    g_last_activity = {};
    g_starting_cash_in_drawer = 0;
    g_sessionstatus = {};
    g_print1startcount = 0;
    g_print1endcount = 0;
    g_print2startcount = 0;
    g_print2endcount = 0;
    g_session_counter = 0;
    g_clerkonly = 0;
    g_currentsession_name = {};
    g_endofday = 0;
}
