// What printing reads of the report browser, until the report browser is built.
#pragma once

#include <cstdint>
#include <string>

#include "reports/graphs.h"                 // graph_item_data_in_cell
#include "reports/report_buttons_pending.h" // printinitlist
#include "reports/report_rows.h"            // browser_cell
#include "reports/printed_report.h"        // PrintReport, report_title
#include "reports/reports_pending.h"
#include "shell/internal_commands.h"        // g_browser_items, g_select_session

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
