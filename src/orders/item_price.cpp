// Item price at sale.
#include "orders/item_price.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/numbers.h"
#include "common/program_names.h"
#include "common/text_rules.h"
#include "orders/add_item.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "platform/geometry.h"
#include "storage/list_files.h"
#include "touchkeys/touchkeys_state.h"

namespace {

// Prices the item whose record sits in string list 4, so that list must be loaded before any
// function here is called. mode1_price settles a first price, through the level table, a
// percentage or the touch-key values. final_price_rules then rewrites the line's text globals for
// discount items, sale periods and zero quantities. Results travel partly as return values and
// partly through globals such as g_itemunitprice and g_itemqty, which final_price_rules reads as
// well as writes.
constexpr int kItemList = 4;
constexpr int kPrice1 = 3; // prices 1-4 are fields 3-6
constexpr int kCost = 10;
constexpr int kKind = 29;
constexpr int kRate = 30;
constexpr int kSalePrice = 84;
constexpr int kSaleDescription = 86;
constexpr int kSaleStart = 401;
constexpr int kSaleEnd = 402;
constexpr int kSpokenSlot = 45;
constexpr int kModifierTextSlot = 401; // field-buffer slots the touch-key handler fills
constexpr int kModifierPrefixSlot = 402;
constexpr int kOptionNoDiscounts = 2;
constexpr int kOptionType = 3;
constexpr int kModifierItemType = 8;

std::string item_field(int field) {
    return CFIndexGet(kItemList, field);
}

double item_price(int n) {
    return text_value(item_field(kPrice1 + n - 1));
}

// The level is itself the percentage: 15 on a price 1 of 20.00 gives 20 - 20 * 15 / 100 = 17.00.
// Level 0 returns price 1 as read and leaves g_itemdiscount as it was.
double percentage_price(int level) {
    double price1 = item_price(1);
    if (level == 0) return price1;
    g_itemdiscount = number_text(level);
    return round_money(price1 - price1 * level / 100.0);
}

int minute_of_day(int64_t moment) {
    DateTime t = date_time_of(moment);
    return t.hour * 60 + t.minute;
}

SpecialPrice special_price_now() {
    int64_t start = stamp_of_text(item_field(kSaleStart));
    int64_t end = stamp_of_text(item_field(kSaleEnd));
    int64_t now = stamp_now();
    // With neither moment set the sale has no time limit. Otherwise both ends are inclusive, and
    // this test comes first, so a moment inside the whole period counts as Sale and not as Hourly.
    if ((start == 0 && end == 0) || (now >= start && now <= end)) return SpecialPrice::Sale;
    if (start >= hourly_special_earliest_start()) {
        // Dates are dropped here and just the time of day counts: a special from 17:00 to 19:00
        // covers minutes 1020 to 1140, both included.
        int m = minute_of_day(now);
        if (m >= minute_of_day(start) && m <= minute_of_day(end)) return SpecialPrice::Hourly;
    }
    return SpecialPrice::None;
}

} // namespace

int64_t hourly_special_earliest_start() {
    DateTime first;
    first.year = 2001;
    return seconds_of(first);
}

std::string item_kind() {
    return upper_text(item_field(kKind));
}

double level_table_price(int level) {
    // Indexed directly by level, so row 0 is a filler; a 0 inside a row ends it. With prices 10, 8
    // and 0, level 3 tries price 3, finds 0 and returns price 2, which is 8.
    static constexpr int kTried[5][5] = {
        {1, 0, 0, 0, 0}, {1, 2, 0, 0, 0}, {2, 1, 0, 0, 0}, {3, 2, 1, 0, 0}, {4, 3, 2, 1, 0}};
    // Also keeps the index inside the table.
    if (level < 1 || level > 4) return item_price(1);
    for (int n : kTried[level]) {
        if (n == 0) break;
        double price = item_price(n);
        if (!money_is_zero(price)) return price;
    }
    return 0;
}

double level_price() {
    return level_table_price(g_customer_discount_level);
}

double mode1_price() {
    int level = g_customer_discount_level;
    bool percentage_whatever = false;
    // For other item types, modifiers 0, 5 and 10 let a non-zero g_product_mod_level replace the
    // customer's level. Any other modifier is cleared and forces the percentage reading below, so
    // that level 3 then means 3 percent off and not price 3.
    if (g_itemoptions_A[kOptionType] != kModifierItemType) {
        if (g_product_modifier == 0 || g_product_modifier == 5 || g_product_modifier == 10) {
            if (g_product_mod_level != 0) level = g_product_mod_level;
        } else {
            g_product_modifier = 0;
            percentage_whatever = true;
        }
    }
    // A "No Discounts" item keeps its price 1 whatever percentage the customer has.
    const bool no_discounts = g_itemoptions_A[kOptionNoDiscounts] != 0;
    // Levels 1-4 choose a price from the table and other values are percentages: level 2 starts at
    // price 2, level 10 takes 10 percent off price 1. The no-discounts option blocks just the
    // percentage; a table level still applies.
    double price = (!percentage_whatever && level >= 1 && level <= 4) ? level_table_price(level)
                   : no_discounts                                     ? item_price(1)
                                                                      : percentage_price(level);
    if (gSM == 1) return text_value(item_field(kCost));
    if (gSM != 0) return price;

    // Touch-key values fill gaps here: a description, price or spoken text already present is
    // kept.
    if (g_touchpad_info == 1) {
        if (g_itemdescription.empty()) g_itemdescription = g_tp_description;
        if (money_is_zero(price)) price = text_value(g_tp_price);
        if (g_array_A[kSpokenSlot].empty()) g_array_A[kSpokenSlot] = g_tp_voicedescription;
    }
    if (g_product_modifier != 0 && !g_array_A[kModifierTextSlot].empty())
        g_itemdescription = g_array_A[kModifierTextSlot] + " " + g_itemdescription;
    // Unlike the defaults above, these replace what is there. Modifier 10 takes the touch-key
    // price and the modifier text alone, 5 takes the price, and 0 puts the prefix before the
    // description.
    if (g_product_mod_level != 0) {
        if (g_product_modifier == 10) {
            price = text_value(g_tp_price);
            g_itemdescription = g_array_A[kModifierTextSlot];
        } else if (g_product_modifier == 5) {
            price = text_value(g_tp_price);
        } else if (g_product_modifier == 0) {
            g_itemdescription = g_array_A[kModifierPrefixSlot] + " " + g_itemdescription;
        }
    }
    return price;
}

SpecialPrice final_price_rules(int mode, double worked_price) {
    std::string kind = item_kind();
    if (kind == "DISCOUNT" || kind == "PROMO") {
        double rate = text_value(item_field(kRate));
        // DISCOUNT works on the order's subtotal, PROMO on the last quantity and amount sold. A
        // rate of 0.1 on a subtotal of 50.00 gives a unit price of 5.00, quantity -1, an extended
        // price of -5.00 and a discount text of 10.
        double base = kind == "DISCOUNT" ? g_subtotal_order : g_lastqtysold * g_lastsaleamount;
        double amount = round_money(base * rate);
        // The base is used up, so a second PROMO straight after this one works from 0.
        if (kind == "PROMO") {
            g_lastqtysold = 0;
            g_lastsaleamount = 0;
        }
        g_itemqty = format_number(g_qtyformat, -1);
        g_itemunitprice = format_number(g_dollar, amount);
        g_itemextprice = format_number(g_dollar, -amount);
        g_itemdiscount = number_text(rate * 100);
        worked_price = amount;
    }
    if (money_is_zero(text_value(g_itemunitprice))) g_itemextprice = "0";
    g_spokendescription = 0;
    bool no_discounts = g_itemoptions_A[kOptionNoDiscounts] != 0;
    if (no_discounts) g_itemdiscount = g_price;

    SpecialPrice special = SpecialPrice::None;
    double sale_price = text_value(item_field(kSalePrice));
    double quantity = text_value(g_itemqty);
    // Mode 5, which kit_to_order passes to build_transaction, is excluded, so a kit's stored
    // prices are not replaced by sale prices.
    if (sale_price != 0 && quantity != 0 && gSM == 0 && g_change_record == 0 && mode != 5 &&
        !no_discounts) {
        special = special_price_now();
        if (special != SpecialPrice::None) {
            g_itemdiscount = special == SpecialPrice::Sale ? "sale" : "hr-sale";
            std::string description = item_field(kSaleDescription);
            if (!description.empty()) g_itemdescription = description;
            g_itemunitprice = format_number(g_dollar, sale_price);
            g_itemextprice = format_number(g_dollar, round_money(sale_price * quantity));
        }
    }
    // Tested after the sale description may have been put in. The zero quantity set here leads to
    // the clearing at the end, even when a sale price was applied, because worked_price does not
    // include it.
    if (g_itemdescription.rfind("**", 0) == 0 && money_is_zero(worked_price)) g_itemqty = "0";

    // Price 1 of the record is preferred. The fallback is the unit price as it stands now, which
    // may already be the sale price.
    std::string price1 = item_field(kPrice1);
    if (!money_is_zero(text_value(price1)))
        g_original_price = price1;
    else if (!money_is_zero(text_value(g_itemunitprice)))
        g_original_price = g_itemunitprice;
    else
        g_original_price = "0";

    // Must come last, since it wipes the price texts and the original price set by the steps
    // above.
    if (text_value(g_itemqty) == 0) {
        g_itemunitprice.clear();
        g_itemextprice.clear();
        g_itemdiscount.clear();
        g_original_price = "0";
    }
    return special;
}
