// Item price at sale: the level table, the price of an item read from the database, and the
// final rules (DISCOUNT and PROMO lines, sale and hourly prices, "No Discounts", "**" lines and
// the original price).
#include "common/dates.h"
#include "common/open_order.h"
#include "orders/order_fixture.h"

namespace {

// Each test starts from the same saved items. price_of loads one into the globals, sets the
// customer level and runs mode1_price, which returns the price and may leave a percentage in
// g_itemdiscount. The later tests set those globals by hand, or go through add_item or
// final_price_rules instead.
class ItemPrice : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        // Field 3 is price 1, field 4 is price 2 and field 10 is the cost. Prices 3 and 4 are left
        // out so that levels 3 and 4 have to fall back.
        save_item("LEVELS", {{1, "LEVELS"}, {2, "Levels"}, {3, "10"}, {4, "9"}, {10, "6.40"}});
        save_item("ONLY1", {{1, "ONLY1"}, {3, "10"}});
        save_item("NOPRICE", {{1, "NOPRICE"}});
        // 15% off 2.50 is 2.125, exactly halfway between two cents, so the rounding rule shows.
        save_item("CHEAP", {{1, "CHEAP"}, {3, "2.50"}});
        save_item("MODITEM",
                  {{1, "MODITEM"}, {2, "Sauce"}, {3, "4"}, {4, "3"}, {403, "0080000000000"}});
    }
    // Prices an item read from the database at a customer level.
    double price_of(const std::string& id, int level) {
        load_item(id);
        g_customer_discount_level = int16_t(level);
        // mode1_price reports through this global, so a percentage left by an earlier call would
        // spoil the check for an empty text.
        g_itemdiscount.clear();
        return mode1_price();
    }
};

} // namespace

// A level without its own price falls back to a lower one: LEVELS at level 4 gets 9 from price 2,
// and ONLY1 at level 4 gets 10 from price 1. Level 0 counts as price 1, and an item with no price
// at all gives 0.
TEST_F(ItemPrice, LevelsTryTheirPricesInOrder) {
    struct Case {
        const char* id;
        int level;
        double price;
    } cases[] = {
        {"LEVELS", 1, 10}, {"LEVELS", 2, 9}, {"LEVELS", 3, 9},  {"LEVELS", 4, 9},
        {"ONLY1", 2, 10},  {"ONLY1", 4, 10}, {"NOPRICE", 3, 0}, {"LEVELS", 0, 10},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(price_of(c.id, c.level), c.price) << c.id << " level " << c.level;
        // A price taken from the table is not a percentage, so no discount text may appear.
        EXPECT_EQ(g_itemdiscount, "") << c.id;
    }
}

TEST_F(ItemPrice, OtherLevelsArePercentagesOffPrice1RoundedHalfToEven) {
    // Rounding half up would give 2.13 here.
    EXPECT_DOUBLE_EQ(price_of("CHEAP", 15), 2.12); // 2.125 goes to the even neighbour
    // The percentage is written with a leading space, the place of the sign in a positive number.
    EXPECT_EQ(g_itemdiscount, " 15");
    EXPECT_DOUBLE_EQ(price_of("LEVELS", 15), 8.5);
}

TEST_F(ItemPrice, ModifierKeysChooseTheLevelOrThePrice) {
    // Entry 401 holds the text of the modifier key and 402 the text of the modifier level, as the
    // expected descriptions show: modifier 5 gives "Large Levels", a level alone "Extra Levels".
    g_array_A[401] = "Large";
    g_array_A[402] = "Extra";
    g_tp_price = "1.75";
    struct Case {
        const char* what;
        const char* id;
        int customer_level;
        int16_t modifier;
        int16_t modifier_level;
        double price;
        const char* description;
        // In the first case level 2 means 2% off price 1, 10 - 0.2 = 9.8, and not price 2, which
        // is 9. In the fourth the modifier level 2 replaces customer level 1, giving 9. In the
        // last, MODITEM stays at customer level 2 and costs 3, where modifier level 1 would give
        // 4.
        const char* discount;
    } cases[] = {
        {"modifier 3: a percentage whatever the level", "LEVELS", 2, 3, 0, 9.8, "Levels", " 2"},
        {"modifier 5: the key's price", "LEVELS", 1, 5, 2, 1.75, "Large Levels", ""},
        {"modifier 10: the key's price and text", "LEVELS", 1, 10, 2, 1.75, "Large", ""},
        {"a modifier level alone prefixes its text", "LEVELS", 1, 0, 2, 9, "Extra Levels", ""},
        {"a modifier item keeps the customer's level", "MODITEM", 2, 0, 1, 3, "Extra Sauce", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load_item(c.id);
        // mode1_price rewrites the description, so it is taken afresh from the loaded record for
        // each case.
        g_itemdescription = CFIndexGet(4, 2);
        g_customer_discount_level = int16_t(c.customer_level);
        g_product_modifier = c.modifier;
        g_product_mod_level = c.modifier_level;
        g_itemdiscount.clear();
        EXPECT_DOUBLE_EQ(mode1_price(), c.price);
        EXPECT_EQ(g_itemdescription, c.description);
        EXPECT_EQ(g_itemdiscount, c.discount);
    }
}

TEST_F(ItemPrice, PurchasesAreAtCost) {
    gSM = 1;
    EXPECT_DOUBLE_EQ(price_of("LEVELS", 3), 6.4);
    // Level 15 would take 15% off price 1 in a sale; a purchase ignores it and uses the cost.
    EXPECT_DOUBLE_EQ(price_of("LEVELS", 15), 6.4);
}

TEST_F(ItemPrice, DiscountAndPromoLinesTakeTheirShare) {
    save_item("DISC10", {{1, "DISC10"}, {2, "Ten off"}, {29, "Discount"}, {30, "0.1"}});
    save_item("PROMO50", {{1, "PROMO50"}, {2, "Half off"}, {29, "Promo"}, {30, "0.5"}});
    save_item("PIE", {{1, "PIE"}, {2, "Pie"}, {3, "3.00"}});
    scan_records();
    open_sale();

    // No line has been added yet, so the subtotal is set by hand: 10% of 45.00 is 4.5.
    g_subtotal_order = 45.00;
    add_item("DISC10");
    // The reduction is carried by the quantity of -1; the unit price stays positive and the
    // extended price becomes negative.
    EXPECT_EQ(line_field(1, kLineQuantity), "-1");
    EXPECT_EQ(line_field(1, kLineUnitPrice), " 4.5");
    EXPECT_EQ(line_field(1, kLineExtPrice), "-4.5");
    EXPECT_EQ(line_field(1, kLineNote), " 10");

    add_item("PIE", "2");
    add_item("PROMO50");
    // The promo works on the line above it and not on the subtotal: two pies at 3.00 make 6.00,
    // and half of that is 3.
    EXPECT_EQ(line_field(3, kLineExtPrice), "-3");
    EXPECT_EQ(line_field(3, kLineUnitPrice), " 3");
    add_item("PROMO50"); // right after a PROMO line: worth nothing
    EXPECT_EQ(line_field(4, kLineQuantity), "-1");
    EXPECT_EQ(line_field(4, kLineExtPrice), " 0");
    EXPECT_EQ(line_count(), 4);
}

TEST_F(ItemPrice, SalePriceAndHourlySpecial) {
    // This range lies in the past on the days tested, so only its hours, 11:00 to 14:00, can still
    // put the item on sale.
    int64_t past_start = moment(2024, 1, 1, 11, 0);
    int64_t past_end = moment(2024, 1, 1, 14, 0);
    struct Case {
        const char* what;
        int64_t start;
        int64_t end;
        int64_t now;
        const char* options;
        const char* unit;
        const char* discount;
        // Dates count seconds from 1904, which pass the unsigned 32-bit limit in February 2040;
        // the 2040 case therefore needs 64-bit values throughout. The case from 1999 has a clock
        // time inside its hours and still gets no special. With "No Discounts" the sale price is
        // ignored although no dates limit it, and the discount text becomes "Price".
        const char* description;
    } cases[] = {
        {"no dates: always on sale", 0, 0, moment(2026, 12, 17, 9, 0), "", "      8.00", "sale",
         "Sale pie"},
        {"inside the hours", past_start, past_end, moment(2026, 12, 17, 12, 0), "", "      8.00",
         "hr-sale", "Sale pie"},
        {"outside the hours", past_start, past_end, moment(2026, 12, 17, 15, 0), "", "     10.00",
         "", "Pie"},
        {"a sale running past 2040", moment(2040, 6, 1), moment(2041, 6, 1),
         moment(2041, 1, 15, 9, 0), "", "      8.00", "sale", "Sale pie"},
        {"ended before 2001: no hourly special", moment(1999, 1, 1, 11, 0),
         moment(1999, 1, 1, 14, 0), moment(2026, 12, 17, 12, 0), "", "     10.00", "", "Pie"},
        {"No Discounts", 0, 0, moment(2026, 12, 17, 9, 0), "0100000000000", "     10.00", "Price",
         "Pie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save_item("PIE", {{1, "PIE"},
                          {2, "Pie"},
                          {3, "10.00"},
                          {84, "8.00"},
                          {86, "Sale pie"},
                          {401, seconds_text(c.start)},
                          {402, seconds_text(c.end)},
                          {403, c.options}});
        platform::test_set_now_1904(c.now);
        load_item("PIE");
        g_itemdescription = "Pie";
        g_itemqty = "2";
        // The normal price goes in padded to ten characters, so the unit prices in the table are
        // padded too.
        g_itemunitprice = format_number(g_dollar, 10);
        g_itemextprice = g_itemunitprice;
        g_itemdiscount.clear();
        final_price_rules(1, 10);
        EXPECT_EQ(g_itemunitprice, c.unit);
        EXPECT_EQ(g_itemdiscount, c.discount);
        EXPECT_EQ(g_itemdescription, c.description);
        // The original price is the record's own text for price 1, without padding, even when the
        // sale price was charged.
        EXPECT_EQ(g_original_price, "10.00");
    }
    // A kit component or a rewritten line keeps its normal price.
    save_item("PIE", {{1, "PIE"}, {3, "10.00"}, {84, "8.00"}});
    load_item("PIE");
    g_itemunitprice = format_number(g_dollar, 10);
    // Mode 5 leaves the price at 10.00 although the record has a sale price and no dates to limit
    // it.
    final_price_rules(5, 10);
    EXPECT_EQ(g_itemunitprice, "     10.00");
}

TEST_F(ItemPrice, ZeroPricesQuantitiesAndTheOriginalPrice) {
    load_item("NOPRICE");
    // A "**" line without a price is a note: quantity 0, no prices.
    g_itemdescription = "** Allergy note";
    g_itemqty = "1";
    g_itemunitprice = "0";
    final_price_rules(0, 0);
    EXPECT_EQ(g_itemqty, "0");
    EXPECT_EQ(g_itemunitprice, "");
    EXPECT_EQ(g_itemextprice, "");
    EXPECT_EQ(g_original_price, "0");

    // Without price 1 the unit price is the original price.
    g_itemdescription = "Typed";
    g_itemqty = "1";
    g_itemunitprice = format_number(g_dollar, 5);
    g_itemextprice = g_itemunitprice;
    final_price_rules(0, 5);
    // The text is copied from the unit price, so it keeps the padding that a price read from the
    // record does not have.
    EXPECT_EQ(g_original_price, "      5.00");
    EXPECT_EQ(g_itemextprice, "      5.00");
}
