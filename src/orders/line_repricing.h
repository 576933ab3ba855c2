// Changing lines already on the open order through their stored record: repricing from the item
// record for the order's price level, restamping, and the quantity, discount and tax code that
// the line context menu sets. One routine, update_transaction, does each by g_qty_change (held
// with the order-entry state): 0 reprice, 1 quantity, 2 restamp, 3 discount, 4 tax code.
//
// A line keeps every field (the join of line_record.h): a rebuilt line too long for its record
// loses text from its free texts, never a field.
#pragma once

#include <cstdint>

// The new quantity of kind 1.
inline int16_t g_qty_change_selected = 0;
// The discount fraction of kind 3 (0.1 for ten per cent).
inline double g_discountamount = 0;

// Rewrites line `line` (1-200) by g_qty_change. Result 0.
int update_transaction(int32_t line);
// Restamps lines 1, 2, … while each holds at least 11 characters. 1 when a line was restamped.
int update_all_transactions();
// Stamps the order active, copies its fields into the invoice list, runs update_transaction on
// every line (normally repricing it for the customer) and files the order. Result 0.
int update_order_record(int32_t number = 0);

// Sets every global above back to its value at program start.
inline void reset_line_repricing() {
    g_qty_change_selected = 0;
    g_discountamount = 0;
}
