// The item option string (item field 403) and its one parser.
//
// The string is a row of decimal digits, normally 50: one digit per switch at positions 1-13 and
// 22-50, and a two-character percentage (blank-padded, "##") for each of prices 1-4 at positions
// 14, 16, 18 and 20. Everything that loads an item (the item window, order entry, touch keys,
// fill_db_array) learns its switches through itemoptions, into g_itemoptions_A
// (common/field_buffer.h); the options window writes the string.
#pragma once

#include <string>

constexpr int kItemOptionField = 403;

// Positions of the string (and entries of g_itemoptions_A).
constexpr int kOptionUnavailable = 1;     // 1: the item cannot be sold
constexpr int kOptionNoDiscount = 2;      // 1: no customer or line discount
constexpr int kOptionSpecial = 3;         // item of the "Special" pop-up (8 modifier)
constexpr int kOptionInventory = 4;       // an inventory item
constexpr int kOptionGiftCard = 5;        // a gift-card item
constexpr int kOptionChoice = 6;          // its component list holds choices with prices
constexpr int kOptionRequestInfo = 7;     // ask for information when sold
constexpr int kOptionBundle = 8;          // selling it takes its components out of stock
constexpr int kOptionAutoPricing = 9;     // prices follow cost or price 1
constexpr int kOptionTaxable = 10;        // taxable
constexpr int kOptionMarkup = 11;         // auto-pricing by markup from cost
constexpr int kOptionMargin = 12;         // by margin percent
constexpr int kOptionDiscountPrice1 = 13; // by discount from price 1
constexpr int kOptionFirstPercent = 14;   // 14, 16, 18, 20: percentages of prices 1-4
constexpr int kOptionFirstSpare = 22;     // 22-50: kept as the string holds them
constexpr int kOptionLast = 50;

// The position of the percentage of price i (1-4).
constexpr int option_percent_position(int price) {
    return kOptionFirstPercent + 2 * (price - 1);
}

// Parses field 403 of string list `list` into g_itemoptions_A: entries 1-13 and 22-50 the digit
// at that position, entries 14, 16, 18, 20 the two-character number starting there (entries 15,
// 17, 19, 21 are left alone); a missing or non-digit position reads 0. Only for list 1 (the item
// being shown) the field is first repaired in the list: shorter than 10 characters it becomes the
// default option string (preference string 134), then shorter than 25 it gets 29 "0" appended.
// Result 0.
int itemoptions(int list);
// The repair of a string as itemoptions makes it for list 1.
std::string repaired_item_options(std::string options);
