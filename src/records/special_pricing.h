// Special pricing: window 89 ("Special Item Sale Pricing") and the special items list, the items
// that carry a sale price (item field 84, its text 86, its start and end 401 and 402).
//
// The list is dynamic array 10, rows from 1, g_special_items of them in use; each row holds the
// item ID, a description, the sale price as money text and the sale start and end (seconds since
// 1904, 0 for none). It is built from all items, loaded from the report browser's rows, changed
// row by row by "Save Price" and "Clear Price", and emptied by clear all.
//
// The window computes a scheduled sale price for the current item record (the item the record
// windows show, string list 1): one of its four prices, or a price typed by hand, less a markdown
// in 5 % steps, rounded, then given a price ending from the Price Rounding Table, where an empty
// ending drops the fraction. With "Set Start and End dates" checked, a saved price also gets its
// start (at second 0 of the minute) and end (at second 59: the end minute is sold whole); an end
// before the start stores nothing. The control values are captured at every control event, so a
// confirmation answered later still uses what the window showed.
#pragma once

#include <cstdint>
#include <string>

// Rows of the special items list in use.
inline int32_t g_special_items = 0;
// Markdown step of the "Discount %  :" pop-up (1 keeps the sale price, 2-16 take 5-75 % off).
inline int16_t g_specialdiscount = 1;
// Price level of the "Price level :" pop-up (1-4 prices 1-4, 5 the price typed by hand).
inline int16_t g_specialprice = 1;
// 1 while "Set Start and End dates" is checked.
inline int16_t g_setdates = 0;
// The number in the sale price field (control 8912).
inline double g_manualprice = 0;
// The sale start and end the date and time controls showed (seconds since 1904).
inline int64_t g_sale_start = 0;
inline int64_t g_sale_end = 0;
// The list view of window 89 (a data browser), 0 while none.
inline int32_t g_special_browser = 0;

// One row of the special items list.
struct SpecialItem {
    std::string id;          // item field 1
    std::string description; // field 2, or the sale text
    std::string price;       // the sale price, money text
    int64_t start = 0;       // field 401, 0 none
    int64_t end = 0;         // field 402, 0 none
};
SpecialItem special_item(int32_t row);

// Builds the list from all items (the progress window shows how far), then opens window 89.
int Init_specialpricing();
// Creates window 89 or brings it forward, and rebuilds its list view.
int BuildSpecialPricingWnd();
// Removes list view 8904 of window 89 and creates it again from the list.
int CreateSPDataBrowser(int control);
// Adds one list-view row per list row.
int spAddRows(int control);
// Builds the list from the report browser's rows with the markdown and level of the pop-ups.
int specialpricing_frombrowser();
// Sets (mode 0, with `price`) or clears (mode 1) the row of item `id` from the record in string
// list 4; an item not in the list gets a new last row.
int find_specialpricing(const std::string& price, const std::string& id, int16_t mode);
// Saves computed sale prices for (mode 0), or clears the sale prices of (mode 1), every item of
// the list.
int update_allpricing(int16_t mode, int16_t markdown, int16_t level);
// Computes the scheduled sale price of the current item record and shows it.
int update_schedule();
// Makes window 89 the output window.
int get_schedule_dates();
// A control event of window 89.
int button_specialpricing(int control);
// A key of window 89 in front: Escape closes, Return finds.
int key_specialpricing(int key);
// Commands of the window: 343 clear all, 344 save all, 400 build and open, 401 redraw then 402,
// 402 the schedule. True when `number` was one of them.
bool special_pricing_command(int16_t number);

// A price given its ending from the Price Rounding Table: the whole part plus the ending of the
// fraction's band (an empty ending or a fraction above 0.99 leaves the whole part); a price
// without a fraction stays.
double special_price_ending(double price);
// The price of markdown step `step` from `base` (step 1: `sale`), steps above `last_step` none.
double markdown_price(double base, double sale, int step, int last_step);

// Sets every global above back to its value at program start.
inline void reset_special_pricing() {
    g_special_items = 0;
    g_specialdiscount = 1;
    g_specialprice = 1;
    g_setdates = 0;
    g_manualprice = 0;
    g_sale_start = 0;
    g_sale_end = 0;
    g_special_browser = 0;
}
