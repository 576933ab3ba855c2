// Import and end-of-day upload operations that the shell's button routing calls, until the
// exchange topics are built; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/import_window.h"
#include "exchange/uploads.h"

// 1 while an end-of-day upload runs.
inline int16_t g_eod_session = 0;
// 1 when the program quits after the upload.
inline int16_t gQuitWhenDone = 0;
// The date range of the end-of-day report.
inline int16_t g_daterange_for_report = 0;

// Record and quantity totals of the fixed-width sales export.
inline double g_fm_totrec = 0;
inline double g_fm_totqty = 0;

// Appends the export of the report on screen to the export buffer; with `last` 1 writes the
// buffer as the file `name` of the preferences folder. Result 0, or the write's status.
int export_browserdata(int mode, int last, const std::string& name);
// Writes the fixed-width sales export for the report on screen.
int export_fenmoore(int mode);
// Exports the report browser's report (mode 1: for uploading, its file name in slot 639).
int export_browser(int header, int mode);
// Builds the Report Upload form of window 112, or brings it forward.
void ftp_window();
// Merges the day's session and produces the end-of-day report.
int end_of_day(int mode);

// Sets every global above back to its value at program start.
inline void reset_upload() {
    g_eod_session = 0;
    gQuitWhenDone = 0;
    g_daterange_for_report = 0;
    g_fm_totrec = 0;
    g_fm_totqty = 0;
}
