// The price of an item at sale: the level table, the price of an item read from the database
// (customer level or percentage, modifier keys, purchase cost, touch-key defaults), and the
// final rules every new line passes (DISCOUNT and PROMO amounts, sale and hourly prices, the
// original price and the zero-quantity rules).
//
// The item is the record held in memory (string list 4): prices 1-4 are fields 3-6, the cost
// field 10, the kind field 29, the DISCOUNT/PROMO rate field 30, the sale price field 84 with
// its description 86 and its start and end moments 401 and 402. Amounts are rounded through the
// money helpers (half to even on the decimal value).
#pragma once

#include <cstdint>
#include <string>

// Whether the item is counted as having a special price; see final_price_rules.
enum class SpecialPrice { None, Sale, Hourly };

// The first moment the hourly special's start may lie at: 1 January 2001 00:00.
int64_t hourly_special_earliest_start();

// The level table: the first of the level's prices that does not read 0 (level 1: prices 1, 2;
// 2: 2, 1; 3: 3, 2, 1; 4: 4, 3, 2, 1), 0 when all do. Any other level gives price 1. The prices
// are those of the item record in memory.
double level_table_price(int level);

// The level price an equal line is looked for with: the customer's level through the table.
double level_price();

// The price of an item read from the database (the mode-1 price); may set g_itemdiscount (a
// percentage level), g_itemdescription (touch-key and modifier texts) and clear
// g_product_modifier. 0 means the price is still to be asked for.
double mode1_price();

// The final rules of a new or rewritten line, run on the current item; `mode` is
// build_transaction's mode and `worked_price` the price the earlier rules settled (the mode-1
// price, the touch key's price in mode 0, otherwise 0). Returns the special price applied.
SpecialPrice final_price_rules(int mode, double worked_price);

// The kind of the item record in memory (field 29), upper-cased.
std::string item_kind();
