// The end-of-day upload command: the day's session is closed into the day's files once, the
// printer counters are taken for the day-end trailer, and the Report Upload form of window 112
// opens; its Send button fixes the upload day the day-end report run then reports on.
#pragma once

#include <cstdint>
#include <string>

// The upload day: its day of year (0: none chosen) and its last second (23:59:59 local).
inline int16_t g_eod_session = 0;
inline int64_t gFTPEndSeconds = 0;
// 1 when the program quits once the day-end upload is done (designed control command 65).
inline int16_t gQuitWhenDone = 0;
// 1 while the report browser's reports cover the day-end date range.
inline int16_t g_daterange_for_report = 0;

// The station's list file "DB Sales" entry that remembers the session already merged by the
// end-of-day command (so Retry, a second press or a restart only reopens the window).
constexpr int kMergedMarkEntry = 19;

// Mode 0 merges the day's session (once) and opens the upload window; modes 1 and 3 take the
// upload day from the window's date control. Result 0.
int end_of_day(int16_t mode);
// Builds the Report Upload form of window 112, or brings it forward.
void ftp_window();

// Sets every global above back to its value at program start.
inline void reset_end_of_day() {
    g_eod_session = 0;
    gFTPEndSeconds = 0;
    gQuitWhenDone = 0;
    g_daterange_for_report = 0;
}
