// The contact's order history: running totals, monthly sales or purchases, loyalty points and
// one history line per order (entries from 500), written when an order is posted (mode 1) or a
// payment is logged with the order left open (mode 2).
//
// Like the item records, the contact record changes through a posting effect
// (posting_effects.h), under its lock and exactly once. An order keeps at most one history line,
// its latest: the change removes the line of the same invoice before adding the new one.
#pragma once

#include <cstdint>
#include <string>

// Records the open order in the history of its contact (order field 1): mode 1 posted, 2 logged;
// any other mode only the line with an empty status word. A missing contact is left alone. 0.
int record_contact_order(int16_t mode);
// The contact history line of the open order for `mode` (15 TAB-ended fields, at most 255).
std::string contact_history_line(int16_t mode);
