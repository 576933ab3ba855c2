// Sales histories in the list windows: an item's recent sales from the day files, a contact's
// history lines, and the gift-card list.
//
// The item and contact histories replace the order list rows (array 14) and open the order list
// window in history mode; the gift-card list fills string list 9 and shows it in the report
// window. Card numbers never show in full: in every history text a run of 12 or more digits is
// masked, and a gift card's number is shown by its last four characters only.
#pragma once

#include <cstdint>
#include <string>

// Gathers the journal records of `id` (field 1, exact case) from the day files of the span
// (first_year, first_day) .. (last_year, last_day), each file read once. The number gathered
// plus one; 0 when no day file of the span was read.
int32_t GetItemSales(int16_t first_day, int16_t last_day, int16_t first_year, int16_t last_year,
                     const std::string& id);
// Record k (0 .. GetItemSales - 2) of the last gathering, field `slot` (a journal slot).
std::string item_sale_field(int32_t k, int slot);

// The item history of the 365 days up to today, or the notice "No recent history ". 0.
int ItemSales(const std::string& id);
// The history lines of the contact shown (or, for a gift card's history, of string list 0). 0.
int show_sales_browser();
// Every gift card record as a line of string list 9, shown in the report window. 0.
int show_giftcard_browser();

// Sets everything this topic keeps back to its state at program start.
void reset_sales_history();
