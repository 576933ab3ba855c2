// New orders made out of the open one: a duplicate, a credit memo (every line a return) and a
// split (the selected lines move into a new order). The new order's invoice number is derived
// from the source's: its base (up to the first "-") and "-1", "-2", … for a duplicate or a
// split, "-CM" for a credit memo.
#pragma once

#include <cstdint>
#include <string>

// The base of a derived invoice number: the text before the first "-", or the whole number.
std::string invoice_base(const std::string& invoice);
// The invoice number of the next duplicate of `invoice`: base-(n + 1) after a dash, else base-1.
std::string duplicate_invoice(const std::string& invoice);

// Makes a new active order from the open one (a credit memo while g_return is 1) and files it.
// Result 0.
int duplicate_order_record();
// Moves the selected lines into a new order, filing both. Result 0.
int splitorder();
