// What printing reads of the report browser: the label job's rows, the day-end batch and the
// item list's similar-items mode.
#pragma once

#include <cstdint>

// The rows a label job takes from the report on screen.
inline int32_t gTotalLabels = 0;

// The day-end batch: 1 while it runs (the report engine reads it), and the engine's running row
// count, where the next report of the batch starts (32-bit: a year's journal passes 32,767 rows).
inline int16_t g_multiple_reports = 0;
inline int32_t g_report_counter = 0;

// 1 while the item list shows items similar to one chosen from the report browser.
inline int16_t g_findsimilar_from_db = 0;

// Sets every global above back to its value at program start.
inline void reset_report_printing() {
    g_findsimilar_from_db = 0;
    g_multiple_reports = 0;
    g_report_counter = 0;
    gTotalLabels = 0;
}
