// Window 89 and the special items list: building it, the schedule with its markdowns and price
// endings, saving and clearing one price or all of them, and what a sale then costs.
#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/item_options.h"
#include "common/numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "orders/item_price.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "records/records_fixture.h"
#include "records/special_pricing.h"
#include "records/window_input.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/report_rows.h"

namespace {

// Checks sale prices from the list that proposes them to the line that charges them. Items are
// written as record files and scanned into rows, then Init_specialpricing() builds the list and
// opens the window, which the tests drive through its controls. A markdown step and a price level
// give a proposed price, an ending may replace its fraction, and saving puts price, start and end
// into fields 84, 401 and 402. The list, the ending preferences and g_setdates are global, so the
// fixture resets the list and endings before each test.
constexpr int W = kSpecialPricingWindow;
constexpr int kFind = 8900, kItemId = 8902, kSalePrice = 8912, kMarkdown = 8913, kLevel = 8916;
constexpr int kSetDates = 8920, kSave = 8921, kClear = 8922, kUpdate = 8924;
constexpr uint32_t kStartColumn = platform::four_char_code("SPst");

int64_t at(int year, int month, int day, int hour, int minute, int second = 0) {
    return seconds_of({year, month, day, hour, minute, second});
}

class SpecialPricing : public RecordsTest {
protected:
    // The list is reset and the ten price endings, strings 114 to 123, are emptied. Unless a test
    // sets an ending, a price that goes through the endings therefore loses its fraction, as 13.50
    // becomes 13.00.
    void SetUp() override {
        RecordsTest::SetUp();
        install_vectors();
        install_dialog_event_sources();
        g_windowtoclose = 0; // no close left over from another test
        reset_special_pricing();
        for (int k = 114; k <= 123; ++k)
            g_prefstring_A[size_t(k)].clear();
    }
    void TearDown() override {
        if (platform::window_exists(W)) platform::close_window(W);
        RecordsTest::TearDown();
    }
    // Gives each list row as "id description price", with rows counted from 1 and the price's
    // padding removed. An item without a description shows two spaces in a row, as in "LAB
    // 40.00".
    std::vector<std::string> listed() {
        std::vector<std::string> ids;
        for (int32_t r = 1; r <= g_special_items; ++r)
            ids.push_back(special_item(r).id + " " + special_item(r).description + " " +
                          ltrim(special_item(r).price));
        return ids;
    }
    void find(const std::string& id) {
        type_into(W, kItemId, id);
        click_control(W, kFind);
    }
    // Each moment fills a pair of controls, 8905 and 8906 for the start, 8907 and 8908 for the
    // end. Seconds are set to 0 here; the second 59 seen in a saved end is added by saving.
    void dates(int64_t start, int64_t end) {
        for (auto [control, moment] : {std::pair{8905, start}, {8907, end}}) {
            const DateTime t = date_time_of(moment);
            const platform::ControlDate d{t.year, t.month, t.day, t.hour, t.minute, 0};
            platform::set_control_date(W, control, d);
            platform::set_control_date(W, control + 1, d);
        }
    }
    // Chooses item `item` of a pop-up or of "Update…", once the window's own events are done.
    void choose(int control, int item) {
        // Events still waiting from earlier input are handled first, so they cannot run after the
        // choice and disturb its result.
        platform::test_pump_events();
        main_loop_pass();
        platform::test_choose_control_item(W, control, item);
        main_loop_pass();
        main_loop_pass(); // the command a sheet's answer queued
    }
    std::string sale_price() { return ltrim(platform::control_text(W, kSalePrice)); }
};

using Rows = std::vector<std::string>;

TEST_F(SpecialPricing, TheListFromAllItemsHoldsOnlyItemsOnSale) {
    // Field 84 is the sale price. At 0.99 this item stays off the list, while 1.00 and -1.50 below
    // are both listed.
    write_item("A099", {{1, "A099"}, {2, "Pear"}, {84, "0.99"}});
    // The two-letter text in field 86 leaves the description "Apple" in place, whereas "Big sale"
    // replaces "Plum" in the next item.
    write_item("A100", {{1, "A100"}, {2, "Apple"}, {84, "1.00"}, {86, "Hi"}});
    write_item("B150", {{1, "B150"}, {2, "Plum"}, {84, "-1.50"}, {86, "Big sale"}});
    write_item("C", {{1, "C"},
                     {2, "Cherry"},
                     {84, "3"},
                     {401, seconds_text(at(2027, 8, 3, 8, 40))},
                     {402, "-10"}});
    // This item and the next three have a sale price of 5 but are left out for their kind: gift
    // card in field 15, or labor, promo and time in field 29, whatever the case of the letters.
    write_item("GC", {{1, "GC"}, {15, "Gift Card"}, {84, "5"}});
    write_item("LAB", {{1, "LAB"}, {29, "LaBoR"}, {84, "5"}});
    write_item("PRO", {{1, "PRO"}, {29, "promo"}, {84, "5"}});
    write_item("TIM", {{1, "TIM"}, {29, "Time"}, {84, "5"}});
    scan();
    Init_specialpricing();
    EXPECT_EQ(listed(), (Rows{"A100 Apple 1.00", "B150 Big sale -1.50", "C Cherry 3.00"}));
    EXPECT_EQ(special_item(3).start, at(2027, 8, 3, 8, 40));
    // The stored "-10" is read as an unsigned 32-bit stamp, 4294967296 - 10 = 4294967286, so it
    // lies far in the future and not before the start.
    EXPECT_EQ(special_item(3).end, (int64_t(1) << 32) - 10) << "a signed writer's stamp";
    ASSERT_TRUE(platform::window_exists(W));
    EXPECT_EQ(platform::window_title(W), "Special Item Sale Pricing");
    EXPECT_EQ(platform::browser_item_count(g_special_browser), 3);
    EXPECT_EQ(platform::browser_cell_display(g_special_browser, 3, kStartColumn), "08/03/27 08:40");
    // An item without a start has stamp 0, which the column shows as blank and not as a date.
    EXPECT_EQ(platform::browser_cell_display(g_special_browser, 1, kStartColumn), "");

    choose(kUpdate, 7); // empty the list
    EXPECT_EQ(g_special_items, 0);
    EXPECT_EQ(platform::browser_item_count(g_special_browser), 0);
}

TEST_F(SpecialPricing, MarkdownsRoundingAndEndings) {
    // Step s takes 5 * (s - 1) percent off the base, so step 6 is 25 % and step 16 is 75 %. Step 1
    // keeps the sale price, and a step past the limit, such as 99, returns the base unchanged,
    // which lets a row test rounding and endings alone.
    struct Case {
        double base, sale;
        int step;
        int decimals;
        std::string ending118; // preference string 118
        double expected;
    } cases[] = {
        {12.00, 0, 6, 2, "", 9.00},        // 25 % off: no fraction, no ending
        {10.00, 0, 2, 2, "", 9.00},        // 9.50: band 5, empty ending drops the fraction
        {10.00, 0, 2, 2, "0.49", 9.49},    // the band's ending
        {5.10, 0, 99, 2, "", 5.00},        // exactly 0.10: band 1 (empty)
        {0.995, 0, 99, 3, "0.49", 0},      // above 0.99: no band, the whole part
        {20.00, 0, 16, 2, "", 5.00},       // 75 % off
        {20.00, 7.50, 1, 2, "0.49", 7.49}, // step 1 keeps the sale price, still ended
        {2.675, 0, 99, 2, "", 2.00},       // rounds to 2.68 on the decimal value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // Only the endings for bands 5 and 1 are set here; the others stay empty from SetUp().
        // With "0.49" in string 118, 9.50 falls in band 5 and becomes 9 + 0.49 = 9.49.
        g_prefstring_A[118] = c.ending118;
        g_prefstring_A[114] = "";
        // The global follows the case's decimals. With three decimals 0.995 keeps its fraction
        // above 0.99; rounded to two it would be 1.00 and the case would test nothing.
        g_round_decimals = int16_t(c.decimals);
        // The order matters: mark down, round, then apply the ending, since the band is chosen
        // from the rounded fraction.
        const double x = RoundDecimalPlaces(markdown_price(c.base, c.sale, c.step, 16), c.decimals);
        EXPECT_NEAR(special_price_ending(x), c.expected, 1e-9);
    }
    g_round_decimals = 2;
    // The last argument is the highest step that marks down. With 14, steps 15 and 16 return the
    // base of 10, while step 14 still takes 65 % off and gives 3.50.
    EXPECT_EQ(markdown_price(10, 0, 16, 14), 10) << "the report-browser load stops at step 14";
    EXPECT_EQ(markdown_price(10, 0, 15, 14), 10);
    EXPECT_NEAR(markdown_price(10, 0, 14, 14), 3.5, 1e-9);
}

// Find makes the item current (the schedule is its own), Save Price stores the sale price as
// typed with the dates the window shows, Clear Price empties them.
TEST_F(SpecialPricing, FindScheduleSaveAndClearOneItem) {
    // Fields 3 and 4 are prices 1 and 2, and the level pop-up chooses between them as the base of
    // a markdown.
    write_item("SHIRT", {{1, "SHIRT"}, {2, "Shirt"}, {3, "20.00"}, {4, "18.00"}, {84, "9.00"}});
    write_item("HAT", {{1, "HAT"}, {2, "Hat"}, {3, "8.00"}});
    scan();
    // HAT is made the current item first, so the checks after Find prove that the current record
    // really changed to SHIRT.
    show(1, "HAT");
    Init_specialpricing();
    // The leading space and the lower case must not keep the item from being found.
    find(" shirt");
    EXPECT_EQ(field_cell(1, 1), "SHIRT") << "the found item is the current item record";
    EXPECT_EQ(CFIndexGet(1, 2), "Shirt");
    EXPECT_EQ(platform::control_text(W, 8918), "Shirt");
    EXPECT_EQ(sale_price(), "9.00") << "step 1 keeps its sale price";
    // Step 6 takes 25 % off price 1: 20.00 becomes 15.00, which has no fraction to drop.
    choose(kMarkdown, 6);
    EXPECT_EQ(sale_price(), "15.00");
    choose(kLevel, 2);
    EXPECT_EQ(sale_price(), "13.00") << "25 % off price 2 (13.50), its fraction dropped";

    type_into(W, kSalePrice, "5");
    click_control(W, kSave);
    EXPECT_EQ(stored_field(1, "SHIRT", 84), "5") << "as typed";
    EXPECT_EQ(stored_field(1, "SHIRT", 401), "") << "unchecked: the dates stay";
    EXPECT_EQ(listed(), (Rows{"SHIRT Shirt 5"}));
    EXPECT_FALSE(platform::control_enabled(W, kSave));

    // Checking the box enables the date controls and makes the next save store the dates along
    // with the price.
    click_control(W, kSetDates);
    ASSERT_EQ(g_setdates, 1);
    EXPECT_TRUE(platform::control_enabled(W, 8906));
    dates(at(2026, 12, 20, 22, 0), at(2026, 12, 21, 2, 0));
    click_control(W, kSave);
    EXPECT_EQ(stored_field(1, "SHIRT", 401), seconds_text(at(2026, 12, 20, 22, 0, 0)));
    // The saved end is the last second of its minute, so the sale still runs during the minute the
    // window names.
    EXPECT_EQ(stored_field(1, "SHIRT", 402), seconds_text(at(2026, 12, 21, 2, 0, 59)));
    EXPECT_EQ(special_item(1).end, at(2026, 12, 21, 2, 0, 59));

    // The end is one minute before the start. The save must refuse the price as well as the dates,
    // so field 84 keeps "5".
    dates(at(2026, 12, 20, 22, 0), at(2026, 12, 20, 21, 59));
    // The dates set just before survive this Find, which is why the save that follows is still
    // refused.
    find("SHIRT");
    type_into(W, kSalePrice, "4");
    click_control(W, kSave);
    EXPECT_EQ(notice(), "The sale cannot end before it starts");
    EXPECT_EQ(stored_field(1, "SHIRT", 84), "5");

    find("NOPE");
    EXPECT_EQ(notice(), " Item not Found ");
    EXPECT_FALSE(platform::control_enabled(W, kSave));
    EXPECT_FALSE(platform::control_enabled(W, kClear));

    // HAT never had a sale price, yet after this it is listed at 0.00 beside SHIRT: clearing one
    // price empties the record's fields but keeps the row in the list.
    find("HAT");
    click_control(W, kClear);
    EXPECT_EQ(field_cell(1, 1), "HAT") << "Clear Price acts on the item it names";
    find("SHIRT");
    click_control(W, kClear);
    for (int k : {84, 401, 402})
        EXPECT_EQ(stored_field(1, "SHIRT", k), "") << k;
    EXPECT_EQ(listed(), (Rows{"SHIRT Shirt 0.00", "HAT Hat 0.00"}));
    EXPECT_EQ(special_item(1).start, 0);
}

TEST_F(SpecialPricing, SaveAllAndClearAllAfterTheirConfirmation) {
    // The stamps have a leading space so that the later check can tell an untouched field from one
    // written again.
    write_item("A", {{1, "A"}, {2, "Ant"}, {3, "10.00"}, {84, "2"}, {401, " 100"}, {402, " 200"}});
    write_item("B", {{1, "B"}, {2, "Bee"}, {3, "12.00"}, {84, "3"}});
    scan();
    Init_specialpricing();
    choose(kMarkdown, 6);
    // The answer is queued before the command is chosen, because the confirmation takes it as soon
    // as it is asked.
    platform::test_push_button_answer(2); // No: nothing changes
    choose(kUpdate, 4);
    main_loop_pass();
    EXPECT_EQ(asked(), "Save all Special Prices");
    EXPECT_EQ(stored_field(1, "B", 84), "3");

    platform::test_push_button_answer(1); // Yes
    choose(kUpdate, 4);
    main_loop_pass();
    // Save all stores the computed price in its padded form, unlike Save Price, which stores the
    // typed text. The fraction of 7.50 goes because its ending is empty; B's 12.00 gives 9.00
    // exactly.
    EXPECT_EQ(stored_field(1, "A", 84), "      7.00") << "25 % off 10.00 is 7.50, ended";
    EXPECT_EQ(stored_field(1, "B", 84), "      9.00");
    EXPECT_EQ(stored_field(1, "A", 401), " 100") << "unchecked: the dates stay";
    EXPECT_EQ(listed(), (Rows{"A Ant 7.00", "B Bee 9.00"}));

    // With the dates checked, the same command now writes one start and one end into every listed
    // item, the end again with second 59.
    click_control(W, kSetDates);
    dates(at(2026, 12, 24, 8, 0), at(2026, 12, 26, 23, 59));
    platform::test_push_button_answer(1);
    choose(kUpdate, 4);
    main_loop_pass();
    EXPECT_EQ(stored_field(1, "B", 401), seconds_text(at(2026, 12, 24, 8, 0, 0)));
    EXPECT_EQ(stored_field(1, "B", 402), seconds_text(at(2026, 12, 26, 23, 59, 59)));

    platform::test_push_button_answer(1);
    // Clearing all empties the three fields of each record and also the list itself, whereas
    // clearing one item keeps its row.
    choose(kUpdate, 6);
    main_loop_pass();
    for (int k : {84, 401, 402})
        EXPECT_EQ(stored_field(1, "A", k), "") << k;
    EXPECT_EQ(g_special_items, 0);

    // The list is empty by now, so direct calls with either first argument must leave B's record
    // as it was. It is compared whole, not just in its price fields.
    const std::vector<std::string> before = stored(1, "B");
    update_allpricing(0, 6, 1);
    update_allpricing(1, 6, 1);
    EXPECT_EQ(stored(1, "B"), before) << "an empty list changes no record";
}

TEST_F(SpecialPricing, TheListFromTheReportBrowser) {
    // This way of filling the list ignores the sale text in field 86: the row shows "Ant".
    write_item("A", {{1, "A"}, {2, "Ant"}, {3, "10.00"}, {84, "2"}, {86, "Sale text"}});
    write_item("GC", {{1, "GC"}, {3, "25"}, {15, "gift card"}});
    write_item("FREE", {{1, "FREE"}, {3, "0"}});
    write_item("LAB", {{1, "LAB"}, {3, "40.00"}, {29, "Labor"}});
    scan();
    Init_specialpricing();
    empty_report_rows(kReportRowsArray);
    // The report's first column supplies the ids, with rows from 1. The gift card, the blank id,
    // the item priced 0 and the unknown GHOST drop out, while the labor item, which the load from
    // all items refuses, is kept.
    int r = 0;
    for (const char* id : {"A", "GC", "", "FREE", "LAB", "GHOST"})
        set_report_text(kReportRowsArray, ++r, 1, id);
    // Step 6 gives 10.00 - 25 % = 7.50 with its fraction kept. Step 16 is past this load's limit
    // of 14 and leaves price 1, and step 1 takes the sale price, which LAB lacks, hence 0.00.
    struct Case {
        int step;
        Rows expected;
    } cases[] = {
        {6, {"A Ant 7.50", "LAB  30.00"}}, // no ending here; only the type and price 1 count
        {16, {"A Ant 10.00", "LAB  40.00"}},
        {1, {"A Ant 2.00", "LAB  0.00"}},
    };
    for (const Case& c : cases) {
        // The step is chosen before the list is loaded, because the prices are worked out during
        // the load.
        choose(kMarkdown, c.step);
        choose(kUpdate, 3);
        EXPECT_EQ(listed(), c.expected) << c.step;
    }
}

// What the item costs at the counter once its sale price and dates are saved.
TEST_F(SpecialPricing, ThePriceAtSaleFollowsTheSavedDates) {
    // Both items cost 10.00 and are put on sale at 8.00; the digit set in field 403 keeps NODISC
    // at its full price.
    write_item("PIE", {{1, "PIE"}, {2, "Pie"}, {3, "10.00"}});
    write_item("NODISC", {{1, "NODISC"}, {2, "Tart"}, {3, "10.00"}, {403, "0100000000000"}});
    scan();
    Init_specialpricing();
    // Each case saves a sale through the window, moves the clock to `now` and prices one line. The
    // start counts from its first second and the end up to second 59 of its minute, so an end at
    // 18:30 still holds at 18:30:59 and no longer at 18:31:00. A range from 22:00 to 02:00 is one
    // span across midnight, not a nightly one.
    struct Case {
        const char* what;
        std::string id;
        int64_t start, end; // 0: dates unchecked
        int64_t now;
        int16_t level;
        bool on_sale;
    } cases[] = {
        {"a second before the start", "PIE", at(2026, 12, 20, 10, 0), at(2026, 12, 22, 18, 30),
         at(2026, 12, 20, 9, 59, 59), 0, false},
        {"the first second", "PIE", at(2026, 12, 20, 10, 0), at(2026, 12, 22, 18, 30),
         at(2026, 12, 20, 10, 0, 0), 0, true},
        {"the end minute's last second", "PIE", at(2026, 12, 20, 10, 0), at(2026, 12, 22, 18, 30),
         at(2026, 12, 22, 18, 30, 59), 0, true},
        {"the next second", "PIE", at(2026, 12, 20, 10, 0), at(2026, 12, 22, 18, 30),
         at(2026, 12, 22, 18, 31, 0), 0, false},
        {"an end at 23:59", "PIE", at(2026, 12, 20, 10, 0), at(2026, 12, 22, 23, 59),
         at(2026, 12, 22, 23, 59, 59), 0, true},
        {"after an end at 23:59", "PIE", at(2026, 12, 20, 10, 0), at(2026, 12, 22, 23, 59),
         at(2026, 12, 23, 0, 0, 0), 0, false},
        {"an end at midnight", "PIE", at(2026, 12, 20, 10, 0), at(2026, 12, 23, 0, 0),
         at(2026, 12, 23, 0, 0, 59), 0, true},
        {"after an end at midnight", "PIE", at(2026, 12, 20, 10, 0), at(2026, 12, 23, 0, 0),
         at(2026, 12, 23, 0, 1, 0), 0, false},
        {"22:00 to 02:00, at 01:00", "PIE", at(2026, 12, 20, 22, 0), at(2026, 12, 21, 2, 0),
         at(2026, 12, 21, 1, 0), 0, true},
        {"22:00 to 02:00, the next night", "PIE", at(2026, 12, 20, 22, 0), at(2026, 12, 21, 2, 0),
         at(2026, 12, 21, 23, 0), 0, false},
        {"0 and 0: always", "PIE", 0, 0, at(2030, 1, 1, 12, 0), 0, true},
        {"a customer at level 3", "PIE", 0, 0, at(2030, 1, 1, 12, 0), 3, true},
        {"a customer at 15 %", "PIE", 0, 0, at(2030, 1, 1, 12, 0), 15, true},
        {"No Discounts", "NODISC", 0, 0, at(2030, 1, 1, 12, 0), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is written afresh because saving with the dates unchecked leaves stored dates
        // alone; the "0 and 0" cases would otherwise inherit the range of the case before.
        write_item(
            c.id,
            {{1, c.id}, {2, "Pie"}, {3, "10.00"}, {403, c.id == "PIE" ? "" : "0100000000000"}});
        // A click toggles the box, so it is clicked only when its state differs from what the case
        // needs.
        if (platform::control_value(W, kSetDates) != (c.start != 0 ? 1 : 0))
            click_control(W, kSetDates);
        if (c.start != 0) dates(c.start, c.end);
        find(c.id);
        type_into(W, kSalePrice, "8");
        click_control(W, kSave);
        ASSERT_EQ(stored_field(1, c.id, 84), "8");

        // The clock moves only after the save, so the stored dates are judged at the moment of the
        // sale.
        platform::test_set_now_1904(c.now);
        // List 4 is emptied and filled from the record just saved, and the item's options are read
        // from it before any price rule runs.
        CFIndexClear(4);
        ASSERT_EQ(open_list(7, 4, c.id), 0);
        itemoptions(4);
        g_customer_discount_level = c.level;
        g_itemqty = "1";
        g_itemdescription = "Pie";
        // The line starts at its ordinary price in the usual money format; final_price_rules()
        // then leaves the final price in the same global.
        g_itemunitprice = format_number(g_dollar, mode1_price());
        g_itemextprice = g_itemunitprice;
        g_itemdiscount.clear();
        g_change_record = 0; // a new line, not a change of one
        final_price_rules(1, text_value(g_itemunitprice));
        EXPECT_EQ(ltrim(g_itemunitprice), c.on_sale ? "8.00" : c.level == 15 ? "8.50" : "10.00");
        // The clock returns to the ordinary test day, so the next case's Find and save do not run
        // at this case's moment.
        platform::test_set_now_1904(at(2026, 12, 17, 10, 30));
    }
    // The level is a global and would carry over into later tests.
    g_customer_discount_level = 0;
}

} // namespace

namespace {

TEST_F(SpecialPricing, Picture) {
    // Every third item gets no dates, so the picture shows rows with and without a period.
    // ITEM105, found below, costs 15.00, and step 5 takes 20 % off it.
    for (int n = 1; n <= 12; ++n) {
        const std::string id = "ITEM" + std::to_string(100 + n);
        write_item(id, {{1, id},
                        {2, "Summer item " + std::to_string(n)},
                        {3, std::to_string(10 + n) + ".00"},
                        {84, std::to_string(8 + n) + ".50"},
                        {401, n % 3 ? seconds_text(at(2026, 12, 20, 9, 0)) : ""},
                        {402, n % 3 ? seconds_text(at(2027, 1, 6, 18, 30, 59)) : ""}});
    }
    scan();
    Init_specialpricing();
    find("ITEM105");
    choose(kMarkdown, 5);
    click_control(W, kSetDates);
    dates(at(2026, 12, 20, 9, 0), at(2027, 1, 6, 18, 30));
    EXPECT_TRUE(shoot_window(W, "special_pricing_89.png"));
}

} // namespace
