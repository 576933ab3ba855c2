// The order-line table: the display form of the open order's lines and payments.
//
// The open order is text in the invoice list (lines in entries 1-200, their companions in
// 401-600, payment records from 311). The order window, the payment window, the printed forms
// and the totals read ready-made cells instead: row n of g_list_data_A is line n (order tab and
// printed form) or payment n (payment tab), rebuilt by parse_list_data just before it is used.
// This topic writes cells 40-60 only; the other cells belong to their users.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The invoice-list entries of the open order's payment records.
constexpr int kFirstPaymentEntry = 311;
constexpr int kLastPaymentEntry = 360;

constexpr int kListDataRows = 303;  // rows 0-302
constexpr int kListDataCells = 103; // cells 0-102

// The order-line table: g_list_data_A[n][c] is cell c of row n (a text of at most 255).
inline std::array<std::array<std::string, kListDataCells>, kListDataRows> g_list_data_A;
// 1 when line row n was filled from a non-empty line, 0 when the line was empty (0-1000).
inline std::array<int32_t, 1001> logical_record_A{};
// The same for payment rows (0-400).
inline std::array<int32_t, 401> payment_record_A{};
// After payment row n is filled: n + 1.
inline int32_t g_next_item_to_add = 0;

// Rebuilds row n from the invoice list for the active tab (3 order, 4 payments, 5 printed form);
// `payment` above 0 shows a payment record placed in line position n as a payment row. The
// line's quantity on tabs 3 and 5, otherwise 0.
double parse_list_data(int n, int payment);

// Sets every global above back to its value at program start.
inline void reset_order_lines() {
    g_list_data_A = {};
    logical_record_A = {};
    payment_record_A = {};
    g_next_item_to_add = 0;
}
