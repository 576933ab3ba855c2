// Adding from the item lists and quick add: opening the item list (window 21) or the report
// window 61 for adding to the open order, adding one chosen item row as a new line, and showing
// the contacts that match a scanned id in the scan window 57. What a chosen row of those lists
// does belongs to the lists; the line itself is written by build_transaction.
#pragma once

#include <cstdint>
#include <string>

// Opens the item list for adding, from the selling or Add to Order window on the order tab.
int order_add_items();
// Saves the open order and opens the report window 61 on all items for adding.
int addusing_browser();
// Adds item row `row` to the open order as a new line (a queued command is dropped); after the
// line the selling window takes the keys again.
int add_quickitem(int32_t row);
// Shows in window 57 the contacts that match `id` (`kind` is not used).
int showbrowser_match(int16_t kind, const std::string& id);
