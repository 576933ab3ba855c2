// Import and end-of-day upload operations that the shell's button routing calls, until the
// exchange topics are built; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>

// 1 while an end-of-day upload runs.
inline int16_t g_eod_session = 0;
// 1 when the program quits after the upload.
inline int16_t gQuitWhenDone = 0;
// The date range of the end-of-day report.
inline int16_t g_daterange_for_report = 0;

// Performs a button of the Import to Database window 54.
int button_import(int button);
// Merges the day's session and produces the end-of-day report.
int end_of_day(int mode);
// The Help menu's "FTP a file on the Desktop": a Desktop file to the support server.
int support_upload();

// Sets every global above back to its value at program start.
inline void reset_upload() {
    g_eod_session = 0;
    gQuitWhenDone = 0;
    g_daterange_for_report = 0;
}
