// Auto-pricing from cost or price 1 with the price endings, checked against exact decimals, and
// the Price Rounding Table window 62 as a person uses it.
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/auto_pricing.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/resets.h"
#include "shell/startup.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <map>

namespace {

// Prices live twice, in list 1 and in the field grid, and the helpers here fill and compare both.
// The window tests go through real clicks and typed keys, which is why SetUp installs the vectors
// and event sources before any window is built.
class Pricing : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        reset_all_topics();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        install_vectors();
        install_dialog_event_sources();
        platform::test_script_dialogs(true);
        CFIndexClear(kItemRecordList);
    }
    void TearDown() override {
        for (int n : platform::window_order())
            platform::close_window(n);
        // These flags are kept apart from the platform's own windows, so closing the windows does
        // not clear them. A flag left set would make a later test see a window as open that no
        // longer exists.
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
        TempHome::TearDown();
    }
    // The table's endings by preference string; the others empty.
    void endings(const std::map<int, std::string>& table) {
        // Each of the ten preferences serves one tenth of the fraction: 114 up to 0.10, 115 up to
        // 0.20, and so on to 123, which ends at 0.99.
        for (int k = 114; k <= 123; ++k)
            g_prefstring_A[size_t(k)].clear();
        for (const auto& [k, text] : table)
            g_prefstring_A[size_t(k)] = text;
    }
    // The item shown: its cost and price 1 in the field grid, prices in list 1.
    void item(const std::string& cost, const std::string& price1) {
        set_field_cell(10, kItemsTab, cost);
        set_field_cell(3, kItemsTab, price1);
        // Fields 3 to 6 are prices 1 to 4. The three that are not given get the text "old" in both
        // places, so a test can tell a price left alone from one that was written.
        for (int f = 3; f <= 6; ++f)
            CFIndexSet(kItemRecordList, f, f == 3 ? price1 : "old");
        for (int f = 4; f <= 6; ++f)
            set_field_cell(f, kItemsTab, "old");
    }
    // Price `field` as stored in list 1, blanks of the mask dropped; the grid must agree.
    std::string stored(int field) {
        const std::string text = CFIndexGet(kItemRecordList, field);
        EXPECT_EQ(field_cell(field, kItemsTab), text) << "list 1 and the grid agree";
        return ltrim(rtrim(text));
    }
    void click(int control) {
        // Clicks the middle of the control and then runs one main loop pass, so the click takes
        // the program's own route to its handler. The window must be open. One pass is enough to
        // see OK finished, but Cancel needs another.
        const platform::Rect r = platform::control_bounds(kPriceRoundingWindow, control);
        platform::test_click(kPriceRoundingWindow, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        platform::test_pump_events();
        main_loop_pass();
    }
    void retype(int control, const std::string& text) {
        // Typed keys go to the focused control of the front window, so the window is selected and
        // the control focused and emptied before the text is sent.
        platform::select_window(kPriceRoundingWindow);
        platform::set_keyboard_focus(kPriceRoundingWindow, control);
        platform::set_control_text(kPriceRoundingWindow, control, "");
        platform::test_type_text(kPriceRoundingWindow, text);
        platform::test_pump_events();
    }
    std::string notice() { return platform::control_text(kNoticeWindow, 1); }
};

// The band is chosen on the decimal value: binary noise must not move a price to the next band.
TEST_F(Pricing, BandsFollowTheDecimalFraction) {
    // The fraction is compared at six decimals. 1.100001 is already past 0.10 and falls in band
    // 115, while 0.0000004 comes to nothing and has no band. A result of 0 means that no ending
    // applies.
    struct Case {
        double price;
        int band;
    } cases[] = {
        {1.00 + 1.00 * 0.10, 114}, // 1.1000000000000001 in binary
        {1.3, 116},                // 1.3 - 1 is a hair above 0.30 in binary
        {1.100001, 115},
        {13.50, 118},
        {2.99, 123},
        {2.991, 0},             // above 0.99: no ending
        {7.000000000000001, 0}, // a whole price once taken to six decimals
        {5.0, 0},
        {-13.50, 114}, // a negative fraction is the first band
        {0.0000004, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ending_band(c.price), c.band) << c.price;
}

TEST_F(Pricing, PricesTakeTheirEndingsAndMoneyRounding) {
    const std::map<int, std::string> table = {
        {114, "0.09"}, {115, "0.19"}, {116, "0.29"}, {117, "0.39"}, {118, "0.49"},
        {119, "0.59"}, {120, "0.69"}, {121, "0.79"}, {122, "0.89"}, {123, "0.95"}};
    // The ending replaces the fraction: 10.00 plus 35 % is 13.50, band 118, so 13 + 0.49 = 13.49.
    // The discount gives 17.991, whose fraction lies above 0.99, so it is only rounded to 17.99
    // and does not become 17.95. For -13.50 the whole part is -13 and the ending is still added,
    // giving -12.91. A margin divides: 0.07 / (1 - 0.99) = 7.00, which has no fraction to replace.
    struct Case {
        const char* what;
        int16_t method;
        const char* cost;
        const char* price1;
        double percent;
        const char* price; // stored price 2
    } cases[] = {
        {"markup 10 % on 1.00 is 1.10: first band", kMarkupFromCost, "1.00", "", 10, "1.09"},
        {"markup 35 % on 10.00", kMarkupFromCost, "10.00", "", 35, "13.49"},
        {"margin 50 % on 10.00: no fraction", kMarginPercent, "10.00", "", 50, "20.00"},
        {"discount 10 % of 19.99 is 17.991", kDiscountPrice1, "", "19.99", 10, "17.99"},
        {"markup 12.345 %: 11.2345 is band 116", kMarkupFromCost, "10.00", "", 12.345, "11.29"},
        {"margin 99 % on 0.07 is 7.00 exactly", kMarginPercent, "0.07", "", 99, "7.00"},
        {"a negative cost: the first band", kMarkupFromCost, "-10.00", "", 35, "-12.91"},
    };
    for (const Case& c : cases) {
        endings(table);
        item(c.cost, c.price1);
        EXPECT_EQ(price_discount(4, c.method, c.percent), 1) << c.what;
        EXPECT_EQ(stored(4), c.price) << c.what;
    }
}

TEST_F(Pricing, AnEmptyBandOnlyRounds) {
    // The bands on either side of 118 are filled, so a price of 13.50 that borrowed a neighbour's
    // ending would show as 13.39 or 13.59.
    endings({{117, "0.39"}, {119, "0.59"}});
    item("10.00", "");
    price_discount(5, kMarkupFromCost, 35);
    EXPECT_EQ(stored(5), "13.50");
}

TEST_F(Pricing, ThreeDecimalsKeepTheThirdDecimal) {
    // The number of decimals and the mask go together: the first governs the rounding, the second
    // the text that is stored.
    g_round_decimals = 3;
    g_dollar = "######.###";
    // An ending for the highest band is present on purpose. The fraction 0.991 is beyond that
    // band, so 17.991 must survive and not turn into 17.95.
    endings({{123, "0.95"}});
    item("", "19.99");
    price_discount(6, kDiscountPrice1, 10);
    EXPECT_EQ(stored(6), "17.991");
}

TEST_F(Pricing, NothingChangesWithoutABaseOrAPercentage) {
    endings({{114, "0.09"}});
    // A margin of 100 % would divide by zero, and 150 % would turn a cost of 10.00 into -20.00, so
    // both are refused. A base is refused when it is zero or empty, but not for being negative:
    // the table above prices a cost of -10.00.
    struct Case {
        const char* what;
        int16_t tab;
        int16_t field;
        int16_t method;
        const char* cost;
        const char* price1;
        double percent;
    } cases[] = {
        {"margin 100 %", kItemsTab, 4, kMarginPercent, "10.00", "", 100},
        {"margin above 100 %", kItemsTab, 4, kMarginPercent, "10.00", "", 150},
        {"percentage 0", kItemsTab, 4, kMarkupFromCost, "10.00", "", 0},
        {"negative percentage", kItemsTab, 4, kMarkupFromCost, "10.00", "", -5},
        {"zero cost", kItemsTab, 4, kMarkupFromCost, "0.00", "", 35},
        {"empty price 1", kItemsTab, 4, kDiscountPrice1, "10.00", "", 10},
        {"no such method", kItemsTab, 4, 4, "10.00", "5.00", 10},
        {"not the active tab", kContactsTab, 4, kMarkupFromCost, "10.00", "", 35},
        {"not a price field", kItemsTab, 7, kMarkupFromCost, "10.00", "", 35},
    };
    for (const Case& c : cases) {
        // Set for each case, because one of them makes another tab active and the next must not
        // inherit it.
        gAT = c.tab;
        item(c.cost, c.price1);
        // item() fills fields 3 to 6 only, and the last case aims at field 7, which needs its own
        // "old" to show that it was left alone.
        CFIndexSet(kItemRecordList, 7, "old");
        set_field_cell(7, kItemsTab, "old");
        EXPECT_EQ(price_discount(c.field, c.method, c.percent), 0) << c.what;
        EXPECT_EQ(stored(c.field), "old") << c.what;
    }
}

TEST_F(Pricing, RoundingWindowStoresTheTypedEndings) {
    endings({{114, "0.09"}, {118, "0.49"}});
    BuildPriceRoundingWnd();
    ASSERT_TRUE(platform::window_visible(kPriceRoundingWindow));
    EXPECT_EQ(platform::window_title(kPriceRoundingWindow), "Price Rounding Table");
    // The rows use the preference numbers 114 to 123 as their control numbers, so one number
    // serves for typing into a row and for reading what was stored.
    EXPECT_EQ(platform::control_text(kPriceRoundingWindow, 118), "0.49");
    EXPECT_EQ(platform::control_text(kPriceRoundingWindow, 6207), "41 - 50");

    // Endings are stored with two decimals whatever was typed: 9 becomes 9.00 and .5 becomes 0.50.
    retype(114, "9");
    retype(123, ".5");
    click(6201);
    EXPECT_EQ(g_prefstring_A[114], "9.00");
    EXPECT_EQ(g_prefstring_A[118], "0.49");
    EXPECT_EQ(g_prefstring_A[115], "0.00") << "an empty row reads 0";
    EXPECT_EQ(g_prefstring_A[123], "0.50");
    EXPECT_EQ(window_state(kPriceRoundingWindow), kWindowClosed);
    EXPECT_FALSE(platform::window_exists(kPriceRoundingWindow));

    // Prices an item with the endings just saved. An ending may be 1 or more and is added to the
    // whole part: 10.10 falls in band 114, and 10 + 9.00 = 19.00.
    item("10.00", "");
    price_discount(3, kMarkupFromCost, 5); // 10.50: band 118
    EXPECT_EQ(stored(3), "10.49");
    price_discount(3, kMarkupFromCost, 1); // 10.10: band 114 ends in 9
    EXPECT_EQ(stored(3), "19.00");
}

TEST_F(Pricing, RoundingWindowRefusesEndingsOutOfRange) {
    endings({{114, "0.09"}});
    // One value above the range, one below it, and 9.999, which passes the limit by less than a
    // cent and must not be cut down to 9.99.
    for (const char* typed : {"10", "-0.5", "9.999"}) {
        BuildPriceRoundingWnd();
        // A valid ending in another row: it must not be stored either, since OK takes the whole
        // table or nothing.
        retype(120, "0.69");
        retype(116, typed);
        click(6201);
        EXPECT_NE(notice().find("0 to 9.99"), std::string::npos) << typed;
        EXPECT_EQ(g_prefstring_A[116], "") << typed;
        EXPECT_EQ(g_prefstring_A[120], "") << "nothing stored with " << typed;
        EXPECT_EQ(window_state(kPriceRoundingWindow), kWindowOpen) << typed;
        // The rounding window stays open for the next value, but the notice is closed and its flag
        // cleared by hand. The text found in the next round then has to come from that round's own
        // refusal.
        platform::close_window(kNoticeWindow);
        g_windowopen_A[kNoticeWindow] = 0;
    }
}

TEST_F(Pricing, RoundingWindowCancelAndSecondOpen) {
    endings({{114, "0.09"}});
    BuildPriceRoundingWnd();
    retype(114, "0.05");
    // Changed behind the open window: a refill would show 0.19 in row 115 and lose the 0.05 typed
    // in row 114.
    g_prefstring_A[115] = "0.19";
    BuildPriceRoundingWnd(); // brought forward, not refilled
    EXPECT_EQ(platform::control_text(kPriceRoundingWindow, 114), "0.05");
    EXPECT_EQ(platform::control_text(kPriceRoundingWindow, 115), "");
    click(6202);
    main_loop_pass(); // the close waits for the next pass
    EXPECT_EQ(g_prefstring_A[114], "0.09");
    EXPECT_FALSE(platform::window_exists(kPriceRoundingWindow));
    EXPECT_EQ(window_state(kPriceRoundingWindow), kWindowClosed);
}

} // namespace
