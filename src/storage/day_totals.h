// Day totals and the archives of File Maintenance.
//
// "DB DailyTotals" (folder 5) is one list file shared by every station of the shop:
//
//   entry h       (h = 1-23)  money taken in clock hour h          (money mask g_dollar)
//   entry 24 + h  (h = 0-23)  number of payments taken in hour h   ("#####")
//   entry 48                  money taken in clock hour 0          (g_dollar)
//   entry 100 + d (d = 0-366) money taken on business day d of the year (g_dollar)
//
// Hour 0's money lives in entry 48 because entry 0 of a list never reaches its file; entries
// 49-99 are unused and, like every other entry, kept as read. Clearing a session's totals blanks
// entries 1-100 (hourly money and counts, hour 0's money included) and keeps the day entries.
//
// Invariant: write_totals reads, changes and writes the file through the shared-record routine,
// under the file's lock, so two stations paying at once never lose each other's payment. The file
// is flushed to disk before it takes its name (it records money). A damaged file is kept aside
// and the totals start again, which the owner is told on screen; a file that is there but cannot
// be read is never replaced.
//
// Archives: posted, paid sale orders of a date range move from the completed-orders folder (18)
// into the archive folder (14); the closed-session journal "_TransactionJournal" (folder 17) is a
// dynamic-array journal and stays one: it is copied whole to "DB All Sold-backup" (folder 17)
// and to a dated "DB Sold-<year><month><day><hour><minute><second>" (folder 14) that never
// replaces an earlier archive, and only after both are written is it rewritten without the
// records of the range.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kDailyTotalsFolder = 5;
inline const std::string kDailyTotalsFile = "DB DailyTotals";
// The entry of hour h's money, of hour h's payment count, and of business day d's money.
int daily_hour_amount_entry(int hour);
int daily_hour_count_entry(int hour);
int daily_day_amount_entry(int day);
constexpr int kDailyHour0AmountEntry = 48;

// File Maintenance options (one flag per option of its window, 1 = ticked): 6-10 items
// (stock, sales, purchases, profit, history), 16-18 contacts (sales, purchases, history),
// 26 contacts' time clock, 25 "Archive Sales".
inline std::array<int16_t, 31> g_clearfield_A{};
// The archive date range, seconds counts (inclusive), from File Maintenance's "from :" / "to :".
inline int64_t g_start_seconds = 0;
inline int64_t g_end_seconds = 0;
// The date-time seconds of the order archive_sales_files looked at last.
inline int64_t g_order_seconds = 0;
// The command kept by check_printall while the order is processed first.
inline int16_t g_storemenunum = 0;
inline int16_t g_storemenuitem = 0;

// Adds one payment to "DB DailyTotals" under the file's lock. 0, or the status of the failed
// lookup or write (reported on the console).
[[nodiscard]] int write_totals(double amount);
// Moves the posted, paid sale orders of the date range from folder 18 into folder 14. An order
// whose name the archive already holds stays where it is. Result 0.
int archive_sales_files();
// Before printing in table-service mode: asks whether an open order whose lines have not gone to
// the remote printers is to be processed first. 0 when no question is needed; 1 when the user
// chose to process it (the command is kept in g_storemenunum / g_storemenuitem); otherwise the
// alert's answer (2 declined).
int check_printall(int16_t menu, int16_t item);
// Splits the closed-session journal by the date range (see above); result 0, or the status of
// the write that failed (the journal is then left whole).
[[nodiscard]] int archive_transactions();

// Sets every global above back to its value at program start.
inline void reset_day_totals() {
    g_clearfield_A = {};
    g_start_seconds = 0;
    g_end_seconds = 0;
    g_order_seconds = 0;
    g_storemenunum = 0;
    g_storemenuitem = 0;
}
