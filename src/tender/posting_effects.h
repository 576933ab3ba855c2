// The shared-record effects a posting collects while the order is turned into its posted form
// (items' stock and history, bundle components, the contact's totals and history, a gift card's
// redemption). Nothing here writes a record: post_sale moves the effects into its posting record,
// whose commit and effects write them, each exactly once (posting.cpp).
#pragma once

#include "tender/posting_record.h"

#include <string>
#include <vector>

// The effects collected for the posting being built, in the order they were made.
inline std::vector<SharedEffect> g_posting_effects;

// Adds steps to the collected effect on a record, merging with an earlier unheld effect on the
// same record (one locked update per record instead of one per line).
void add_posting_effect(int folder, const std::string& name, std::vector<EntryAdd> adds);

// The month m of an order date (order field 25) that picks the monthly history entries
// 100 + m, 140 + m, 200 + m and 240 + m; 0 when it lies outside 1-12 (then no monthly entry is
// written, and that is logged).
int history_month(const std::string& order_date);

// Sets every global above back to its value at program start.
inline void reset_posting_effects() {
    g_posting_effects = {};
}
