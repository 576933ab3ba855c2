// Auto-pricing and the price rounding table.
//
// An item's prices 2-4 (and price 1) can follow its cost by a markup or a margin, or follow
// price 1 by a discount, each with its own percentage. The computed price then takes a price
// ending: the fraction of the price falls in one of ten bands, and the ending the Price Rounding
// Table holds for that band (preference strings 114-123, edited in window 62) replaces it.
//
// The band is chosen on the decimal value the arithmetic denotes, never on its binary noise:
// the price is first taken to six decimals (ties to even), so 1.00 + 10 % is 1.10 and lies in the
// first band. Nothing here saves a record; the caller does.
#pragma once

#include <cstdint>
#include <string_view>

// How a price follows: the method digits of the item option string.
enum PricingMethod : int16_t {
    kMarkupFromCost = 1, // cost + cost x percent
    kMarginPercent = 2,  // cost / (1 - percent): the percent is the margin of the price
    kDiscountPrice1 = 3, // price 1 - price 1 x percent
};

// The preference string (114-123) of the band the fraction of `price` falls in, taken to six
// decimals; 0 when the fraction is 0 or above 0.99 (no ending). A negative fraction is band 114.
int ending_band(double price);
// The price with its ending: the whole part plus the band's ending when that ending is above 0
// (an ending from 10 up, which no window stores, is ignored); otherwise the price as it was.
double price_with_ending(double price);
// Reads an ending as window 62 would store it: false when the text's value is below 0 or rounds
// to 10.00 or more; `ending` then is untouched. A text that is not a number reads 0.
bool read_ending(std::string_view text, double& ending);

// Computes price `field` (3-6: prices 1-4) of the item shown (field grid table 1) by `method`
// with `percent`, gives it its ending and, while the items tab is active, stores it rounded to
// the money decimals in string list 1 and the field grid. Nothing changes for a percent of 0 or
// less, a zero cost or price 1, or a margin of 100 % or more. Result 1 when a price was stored.
int price_discount(int16_t field, int16_t method, double percent);

// Builds the Price Rounding Table window 62 when it is not open, and brings it forward.
int BuildPriceRoundingWnd();
// A click on control `button` of window 62: OK (6201) stores the ten endings, Cancel (6202)
// closes the window storing nothing.
int button_priceround(int button);
