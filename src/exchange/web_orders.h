// Web-store orders: the export's tokens filed as cart lines (array 24, rows 1 .. g_cartlines),
// then one new order per order row and its item rows as the order's lines.
//
// Each order is taken once: the export's unique id is recorded in "DB RemoteOrders" (array 5,
// column 1 "XCARTORDER", column 2 the unique id, column 3 the time) under the list's lock, re-read
// first, so two stations never take one export. An export without a unique id is refused (it
// would be taken again at every poll).
#pragma once

#include <cstdint>
#include <set>
#include <string>

// Cart-line sections (g_resourceid).
constexpr int32_t kOrdersSection = 6000;
constexpr int32_t kOrderItemsSection = 6001;
// The highest column a token may carry.
constexpr int kMaxCartColumn = 110;

// Rows of the last web-store cart download.
inline int32_t g_cartlines = 0;
// The resource number of the web-store order being imported.
inline int32_t g_resourceid = 0;
// Orders without a unique id already named in a notice this run (one notice, not one a poll).
inline std::set<std::string> g_web_orders_without_id;

// Files one token of the export: `end` 9 for a TAB, 13 for a line end; `column` as the download
// counts it. Result 0.
int import_xcart(const std::string& token, int end, int column);
// The key (column 1) of cart line i ("" outside the lines).
std::string cart_line_key(int32_t i);
// Starts one order per new order row of the cart lines; the number of orders started.
int import_xcart_orders(const std::string& text, int a, int b);

// Sets every global above back to its value at program start.
inline void reset_web_orders() {
    g_cartlines = 0;
    g_resourceid = 0;
    g_web_orders_without_id.clear();
}
