// Report-browser operations the shell calls before the reports are built.
#pragma once

#include "reports/card_transactions.h" // TransactionBrowser
#include "reports/graphs.h"            // show_graph
#include "reports/printed_report.h"    // ReportWindow, PrintReport
#include "reports/report_window.h"     // built: the report window's operations
#include "reports/sales_history.h"     // ItemSales

#include <array>
#include <cstdint>
#include <string>

// Column rectangles of the report window 31 (top, left, bottom, right), columns 1-20.
inline std::array<std::array<int16_t, 4>, 21> gColRect_A{};
// Width of the report window's content.
inline int16_t g_windowwidth = 0;
// Right limit of a report list's columns: the page's right edge, or the window's in layout mode.
inline int16_t g_right_column = 0;
// The record field the sales graph plots (35: the sales of the item or contact in front).
inline int16_t g_graph_field = 0;

// Sets every global above back to its value at program start.
inline void reset_reports() {
    gColRect_A = {};
    g_windowwidth = 0;
    g_right_column = 0;
    g_graph_field = 0;
}
