// List browsers: the item, contact and order lists filled from the in-memory row tables.
//
// One rule, the list filter, picks the rows: the search text upper-cased; a row is listed when
// the text is empty, equals its column 1 upper-cased, or occurs in any of its columns 1-12
// upper-cased. The comparison runs over the row tables' stored texts through the upper-case
// table, copying nothing. A search that lists nothing leaves the previous rows in the list.
//
// The browser holds no texts: browser item k stands for the k-th listed row and its cells are
// answered from the row table when the view asks (the store's row source), so a fill of 100,000
// items writes 100,000 row numbers and nothing else.
//
// The found-row map (gStack_A entries 1002-2000): after an item list fill with a search, entry
// 1001 + k holds the item row shown as browser item k (k up to 999); every fill clears it first.
#pragma once

#include "platform/browser.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kKeptItemSearchSlot = 616;  // field buffer: the last item-list search text
constexpr int kKeptOrderSearchSlot = 622; // field buffer: the last order-list search text
constexpr int kChosenOrderFileSlot = 623; // field buffer: the file name of the last order chosen
constexpr int kFoundMapFirst = 1002;      // gStack_A: the found-row map's first entry
constexpr int kFoundMapEntries = 999;     // found rows 1-999 (entries 1002-2000)

// Fill the list browser of the item / contact list windows (browser 0: the window's own) by the
// list filter. 0.
int item_Browser(int browser, std::string_view text);
int contact_Browser(int browser, std::string_view text);
// Fills the order list browser by the list filter; the text is kept in field buffer 622. 0.
// Whether the order list rows hold the order of this number.
bool order_listed(int32_t number);
int fill_list(std::string_view text);
// Titles each order list column by the row column it shows (its second and third columns show
// the order type and the name, not fields 2 and 3).
void title_order_list_columns(platform::BrowserRef browser);

// Column 1-12 of a row of the item / contact row table or of the order list rows, upper-cased;
// the empty text for another column.
std::string search_item_browser(int32_t row, int column);
std::string search_contact_browser(int32_t row, int column);
std::string search_list_browser(int32_t row, int column);

// The table row a list browser's item stands for (0 when none): items, contacts, order rows.
int32_t list_row_of_item(int kind, uint32_t item);
// The rows the last fill of a list kind listed, in browser order.
const std::vector<int32_t>& listed_rows(int kind);

// Forgets the listed rows of every list.
void reset_list_browsers();
