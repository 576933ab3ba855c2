// Report operations that the Layout menu and the history command call, until the reports are
// built; their owner replaces this file with the topics' headers.
#pragma once

#include "reports/report_layouts.h" // BuildBrowserLayoutWnd
#include "reports/report_window.h"  // built: the report window's operations
#include "reports/sales_history.h"  // show_sales_browser, show_giftcard_browser

#include <array>
#include <cstdint>
#include <string>

// The history browser's header texts (entries 1 and 2 head the history of one record).
inline std::array<std::string, 3> g_history_A{};
// Show Matching Records: the value looked for and the label of the field searched.
inline std::string g_similar_fields;
inline std::string g_findsimilar_field;

// Sets every global above back to its value at program start.
inline void reset_report_menu_reach() {
    g_history_A = {};
    g_similar_fields.clear();
    g_findsimilar_field.clear();
}
