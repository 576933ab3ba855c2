// The item option string's parser, and the Options window 68 for items, contacts and orders as
// a person uses it.
#include "records/records_fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/item_options.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/text_rules.h"
#include "orders/line_repricing.h"
#include "orders/order_entry.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/crypto.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/options_window.h"
#include "setup/preferences_window.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <string>

namespace {

// Parses `options` as field 403 of list `list`; the entries 1-50 afterwards.
std::array<int16_t, 51> parsed(int list, const std::string& options) {
    // Clearing the list first leaves field 403 as the only input the parser can find.
    CFIndexClear(list);
    CFIndexSet(list, kItemOptionField, options);
    // -1 is a value that no digit can give, so an entry the parser skips can be told from one it
    // set to 0.
    g_itemoptions_A.fill(-1);
    itemoptions(list);
    // 51 places, so that an index is the same as the 1-based position in the string. Entry 0 is
    // not used.
    std::array<int16_t, 51> out{};
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = g_itemoptions_A[k];
    return out;
}

TEST(ItemOptionString, ParsesSwitchesPercentagesAndSpareDigits) {
    g_prefstring_A[134] = "0001000011";
    // Positions 1-13, the percentages at 14, 16, 18 and 20, then 22-50.
    const std::string s = "1082000010101"
                          "35"
                          " 5"
                          "99"
                          "7 "
                          "4"
                          "9" +
                          std::string(26, '0') + "x";
    // 13 + 4 × 2 + 1 + 1 + 26 + 1 = 50. Every position checked below depends on this sum, so a
    // slip in the literal stops the test here.
    ASSERT_EQ(s.size(), 50u);
    const auto e = parsed(kRecordList, s);
    // A switch keeps its digit and is not reduced to on or off: position 3 reads 8 and position 4
    // reads 2.
    const int16_t switches[14] = {-1, 1, 0, 8, 2, 0, 0, 0, 0, 1, 0, 1, 0, 1};
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(e[size_t(k)], switches[k]) << k;
    EXPECT_EQ(e[14], 35);
    EXPECT_EQ(e[16], 5) << "a blank counts as nothing";
    EXPECT_EQ(e[18], 99);
    // "7 " reads as 7, not 70: the blank is passed over and does not hold a place.
    EXPECT_EQ(e[20], 7);
    // A percentage covers two positions but fills only the entry of the first, so the second keeps
    // the -1 set beforehand.
    for (int k : {15, 17, 19, 21})
        EXPECT_EQ(e[size_t(k)], -1) << "entry " << k << " is not written";
    EXPECT_EQ(e[22], 4);
    EXPECT_EQ(e[23], 9);
    EXPECT_EQ(e[24], 0);
    EXPECT_EQ(e[50], 0) << "a non-digit reads 0";
    EXPECT_EQ(CFIndexGet(kRecordList, kItemOptionField), s) << "list 4 is never repaired";
}

TEST(ItemOptionString, OnlyTheShownItemTakesTheDefaultAndPadding) {
    g_prefstring_A[134] = "0001000011";
    // For the item shown, nothing or nine characters is replaced by preference string 134 and
    // filled up with zeros, while twelve characters are kept and only filled up. With the default,
    // positions 4 and 10 give inventory 1 and taxable 1. In list 4 "0001" stays as it is: entry 4
    // reads 1, and entry 10, past its end, reads 0.
    struct Case {
        int list;
        std::string stored;
        std::string after; // field 403 afterwards
        int16_t taxable;   // entry 10
        int16_t inventory; // entry 4
    } cases[] = {
        {kItemRecordList, "",
         "0001000011"
         "00000000000000000000000000000",
         1, 1},
        {kItemRecordList, "100000000",
         "0001000011"
         "00000000000000000000000000000",
         1, 1},
        {kItemRecordList, "100000000001",
         "100000000001"
         "00000000000000000000000000000",
         0, 0},
        {kItemRecordList, std::string(50, '0'), std::string(50, '0'), 0, 0},
        {kRecordList, "", "", 0, 0},
        {kRecordList, "0001", "0001", 0, 1},
    };
    for (const Case& c : cases) {
        const auto e = parsed(c.list, c.stored);
        EXPECT_EQ(CFIndexGet(c.list, kItemOptionField), c.after) << c.list << " " << c.stored;
        EXPECT_EQ(e[10], c.taxable) << c.stored;
        EXPECT_EQ(e[4], c.inventory) << c.stored;
        // Entries past the end of a short string are written as 0, so no value from the item
        // parsed before can remain.
        EXPECT_EQ(e[41], 0) << c.stored;
    }
}

constexpr int W = kOptionsWindow;
const std::string kZeros50(50, '0');

// The option string with some positions set (1-based position → text).
std::string options_with(std::initializer_list<std::pair<int, const char*>> set) {
    std::string s = kZeros50;
    // Overwrites in place, so the length stays 50 as long as the text fits. For example {14, "35
    // 12"} puts 35 at positions 14-15, blanks at 16-19 and 12 at 20-21.
    for (const auto& [p, text] : set)
        s.replace(size_t(p - 1), std::string(text).size(), text);
    return s;
}

// One window serves items, contacts and orders, and gAT tells it which variant to build. Each open
// function therefore makes its record current and sets gAT before building. Clicks, choices and
// typed text then pass through the event queue, as they do for a person.
class OptionsWindow : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        install_vectors(); // clicks reach the shell's routing by gAT, as in the program
        platform::use_least_password_work();
        g_preferenceset = 0;
        gSM = 0;
        g_qty_change = 0;
        g_discountamount = 0;
        g_update_order = 0;
        // 1 is an order that can still be changed. At 2 the window refuses everything but Done.
        g_orderstatus = 1;
        g_prefstring_A[134] = "0001000011";
        reset_command_queue();
    }
    void TearDown() override {
        if (platform::window_exists(W)) platform::close_window(W);
        // The flag is kept apart from the window itself, so both are reset, or the next test could
        // begin with a window that is marked open but gone.
        g_windowopen_A[W] = 0;
        g_preferenceset = 0;
        RecordsTest::TearDown();
    }

    void open_item(const std::string& id, const Fields& fields) {
        gWR = 0; // no redraw left from the last save
        write_item(id, fields);
        scan();
        show(1, id);
        gAT = kItemsTab;
        BuildItemOptionsWnd();
        ASSERT_TRUE(platform::window_exists(W));
    }
    void open_contact(const std::string& id, const Fields& fields) {
        gWR = 0;
        write_contact(id, fields);
        scan();
        show(2, id);
        gAT = kContactsTab;
        BuildItemOptionsWnd();
        ASSERT_TRUE(platform::window_exists(W));
    }
    void open_order(const Fields& fields) {
        gWR = 0;
        // An order is not written to a record file first: its fields are placed straight into the
        // sales order grid, where the window reads and saves them.
        for (const auto& [k, text] : fields)
            set_field_cell(k, kSalesOrderTab, text);
        gAT = kSalesOrderTab;
        reset_command_queue(); // the last case's order save is not run
        BuildItemOptionsWnd();
        ASSERT_TRUE(platform::window_exists(W));
    }
    // A person's click on a control, near its left edge (a check box answers on its box and
    // title only), then the loop's pass that routes it.
    void click(int control) {
        ASSERT_TRUE(platform::control_exists(W, control)) << control;
        const platform::Rect r = platform::control_bounds(W, control);
        // Half the width is used when a control is narrower than 16, so the click stays inside it:
        // a width of 10 is clicked at 5, a width of 100 at 8.
        platform::test_click(W, r.left + std::min(8, r.width() / 2), (r.top + r.bottom) / 2);
        platform::test_pump_events();
        main_loop_pass();
    }
    void choose(int control, int item) {
        platform::test_choose_control_item(W, control, item);
        platform::test_pump_events();
        main_loop_pass();
    }
    void retype(int control, const std::string& text) {
        platform::select_window(W);
        // The text is cleared from code but typed through the keyboard, because the window must
        // notice the field as edited. The focus has to be set before the keys are sent.
        platform::set_keyboard_focus(W, control);
        platform::set_control_text(W, control, "");
        platform::test_type_text(W, text);
        platform::test_pump_events();
    }
    int value(int control) { return platform::control_value(W, control); }
    bool enabled(int control) { return platform::control_enabled(W, control); }
    std::string text(int control) { return platform::control_text(W, control); }
    std::string item_403(const std::string& id) { return stored_field(1, id, 403); }
    std::string price(const std::string& id, int field) {
        // Stored prices may be padded with blanks, which are of no interest to these tests.
        return ltrim(rtrim(stored_field(1, id, field)));
    }
};

TEST_F(OptionsWindow, SpecialPopupWritesKindUnitAndPosition3) {
    struct Case {
        int item;
        const char* kind; // field 29 afterwards
        const char* unit; // field 30 afterwards
        // One digit must hold ten kinds, so the tenth is written as '0', which is also what an
        // unset position holds. Only field 29 can tell the two apart.
        char position3;
    } cases[] = {
        {1, "X", "Box", '1'},      {2, "1", "Each", '2'},     {3, "S/N", "Box", '3'},
        {4, "Time", "Box", '4'},   {5, "Free", "Box", '5'},   {6, "Scale", "Box", '6'},
        {7, "Kit", "Box", '7'},    {8, "1", "Modifier", '8'}, {9, "Discount", "Box", '9'},
        {10, "Promo", "Box", '0'},
    };
    for (const Case& c : cases) {
        // A new item for each case, so that no kind or unit carries over from the case before.
        const std::string id = "K" + std::to_string(c.item);
        open_item(id, {{1, id}, {29, "X"}, {30, "Box"}, {403, kZeros50}});
        choose(kOptSpecial, c.item);
        EXPECT_TRUE(enabled(kOptionsSave)) << c.item;
        click(kOptionsSave);
        EXPECT_EQ(stored_field(1, id, 29), c.kind) << c.item;
        EXPECT_EQ(stored_field(1, id, 30), c.unit) << c.item;
        // Index 2 is position 3, since the string counts from 0 and the positions from 1.
        EXPECT_EQ(item_403(id)[2], c.position3) << c.item;
        EXPECT_FALSE(enabled(kOptionsSave)) << "Save turns itself off";
        EXPECT_EQ(window_state(W), kWindowOpen) << "the item variant stays open";
        // Shown again, the pop-up names what was chosen (Promo from field 29).
        show(1, id);
        BuildItemOptionsWnd();
        EXPECT_EQ(value(kOptSpecial), c.item) << c.item;
    }
}

TEST_F(OptionsWindow, ItemSwitchesGiftCardAndTaxCode) {
    open_item("GC", {{1, "GC"}, {15, "Inventory"}, {403, kZeros50}});
    // Position 4 of the string is 0 here, so field 15 has the say in whether the inventory box is
    // on.
    EXPECT_EQ(value(kOptInventory), 1) << "field 15 says Inventory";
    EXPECT_EQ(value(kOptTaxable), 0);
    // All these boxes start at 0, so each click turns one on. The inventory box starts on and is
    // not clicked.
    for (int c : {kOptUnavailable, kOptNoDiscounts, kOptChoice, kOptRequestInfo, kOptBundle,
                  kOptAutoPricing, kOptGiftCard, kOptTaxable})
        click(c);
    choose(kOptTaxCode, 2);
    click(kOptionsSave);
    // Position 4 is the only 0 among the ten. Inventory and gift card exclude each other, both
    // sharing field 15.
    EXPECT_EQ(item_403("GC").substr(0, 10), "1110111111") << "gift card turns inventory off";
    EXPECT_EQ(stored_field(1, "GC", 15), "Gift Card");
    // The tax code is right-aligned in three characters.
    EXPECT_EQ(stored_field(1, "GC", 8), "  2");
    EXPECT_EQ(value(kOptInventory), 0);

    // Gift card and taxable off, inventory on.
    BuildItemOptionsWnd();
    EXPECT_EQ(value(kOptTaxable), 1);
    EXPECT_EQ(value(kOptTaxCode), 2) << "the tax code shown from field 8";
    click(kOptGiftCard);
    click(kOptTaxable);
    click(kOptionsSave);
    main_loop_pass(); // the redraw the save asked for refills the window
    EXPECT_EQ(value(kOptGiftCard), 0);
    EXPECT_EQ(value(kOptTaxable), 0);
    // With neither inventory nor gift card on, field 15 still gets a word. Turning taxable off
    // empties the tax code as well.
    EXPECT_EQ(stored_field(1, "GC", 15), "Other");
    EXPECT_EQ(stored_field(1, "GC", 8), "");
    // Positions 4 and 5, inventory and gift card.
    EXPECT_EQ(item_403("GC").substr(3, 2), "00");
    EXPECT_EQ(item_403("GC")[9], '0');
    click(kOptInventory);
    click(kOptionsSave);
    EXPECT_EQ(stored_field(1, "GC", 15), "Inventory");
    EXPECT_EQ(item_403("GC")[3], '1');
    EXPECT_EQ(item_403("GC").substr(21), kZeros50.substr(21)) << "22-50 keep what they held";

    // A tax code the pop-up has no item for shows none and is kept.
    open_item("T7", {{1, "T7"}, {8, "  7"}, {403, kZeros50}});
    // Position 10 is 0, yet the box is on: a tax code in field 8 is enough to make the item
    // taxable.
    EXPECT_EQ(value(kOptTaxable), 1);
    EXPECT_EQ(value(kOptTaxCode), 0);
    // Some other change is made so that there is something to save, and the unknown code must come
    // through it.
    click(kOptBundle);
    click(kOptionsSave);
    EXPECT_EQ(stored_field(1, "T7", 8), "  7");
}

TEST_F(OptionsWindow, MethodButtonsFollowTheirClicks) {
    open_item("M", {{1, "M"}, {403, options_with({{11, "1"}})}});
    // Each step continues from the state the one before left. The methods do not behave alike:
    // clicking markup or margin when it is on leaves it on, while clicking the discount when it is
    // on turns it off and leaves no method at all.
    struct Step {
        int click;
        int markup, margin, discount;
    } steps[] = {
        {0, 1, 0, 0},                  // as opened: markup from the string
        {kOptMargin, 0, 1, 0},         // off → on, the others off
        {kOptMargin, 0, 1, 0},         // on: markup off (already)
        {kOptDiscountPrice1, 0, 0, 1}, // off → on
        {kOptDiscountPrice1, 0, 0, 0}, // on → off: none on
        {kOptMarkup, 1, 0, 0},
        {kOptMarkup, 1, 0, 0}, // on: margin off (already)
    };
    for (const Step& s : steps) {
        // The first step has no click and only looks at the window as it opened.
        if (s.click != 0) click(s.click);
        EXPECT_EQ(value(kOptMarkup), s.markup) << s.click;
        EXPECT_EQ(value(kOptMargin), s.margin) << s.click;
        EXPECT_EQ(value(kOptDiscountPrice1), s.discount) << s.click;
    }
    // None on shows margin percent; a string naming two shows the first by precedence.
    open_item("N", {{1, "N"}, {403, kZeros50}});
    EXPECT_EQ(value(kOptMargin), 1);
    // Sets positions 12 and 13, margin and discount together. Margin wins.
    open_item("B", {{1, "B"}, {403, options_with({{12, "11"}})}});
    EXPECT_EQ(value(kOptMargin), 1);
    EXPECT_EQ(value(kOptDiscountPrice1), 0);
}

TEST_F(OptionsWindow, PricePopupsAndSaveReprice) {
    // Cost 10, price 1 20; percentages 35 and 12 stored for prices 1 and 4; margin percent.
    open_item("P", {{1, "P"},
                    {3, "20.00"},
                    {4, "1.00"},
                    {5, "2.00"},
                    {6, "3.00"},
                    {10, "10.00"},
                    {403, options_with({{12, "1"}, {14, "35    12"}})}});
    EXPECT_EQ(text(kOptFirstPercent), "35");
    EXPECT_EQ(text(kOptFirstPercent + 1), " 0");
    EXPECT_EQ(text(kOptFirstPercent + 3), "12");
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(enabled(kOptFirstPercent + i)) << "typed percentages wait for item 17";
    // Items 1 to 16 step by five percent, (item - 1) × 5: item 16 gives 75, item 15 gives 70 and
    // item 1 gives 0. Item 17 stands outside the series and opens the field for typing.
    choose(kOptFirstPricePopup + 1, 16); // 75 %
    EXPECT_EQ(text(kOptFirstPercent + 1), "75");
    EXPECT_FALSE(enabled(kOptFirstPercent + 1));
    choose(kOptFirstPricePopup + 1, 15);
    EXPECT_EQ(text(kOptFirstPercent + 1), "70");
    choose(kOptFirstPricePopup + 2, 1); // 0 %: no pricing for price 3
    EXPECT_EQ(text(kOptFirstPercent + 2), " 0");
    choose(kOptFirstPricePopup + 3, 17);
    EXPECT_TRUE(enabled(kOptFirstPercent + 3));
    EXPECT_EQ(text(kOptFirstPercent + 3), "12") << "item 17 keeps the typed percentage";
    retype(kOptFirstPercent + 3, "5");
    click(kOptionsSave);
    // Margin: cost / (1 - p).
    EXPECT_EQ(price("P", 3), "15.38");
    EXPECT_EQ(price("P", 4), "33.33");
    EXPECT_EQ(price("P", 5), "2.00") << "0 % leaves the price";
    EXPECT_EQ(price("P", 6), "10.53");
    // Positions 11 to 21: "010" is margin alone, then 35, 70, " 0" and " 5". A single digit is
    // padded with a blank in front, so each percentage keeps its two places.
    EXPECT_EQ(item_403("P").substr(10, 11), "0103570 0 5") << "methods, then \"##\" each";
    EXPECT_EQ(text(kOptFirstPercent + 3), " 5");
    EXPECT_EQ(field_cell(3, kItemsTab), stored_field(1, "P", 3)) << "the grid shows the save";

    // Discount from price 1: price 1 stays, the others follow it.
    click(kOptDiscountPrice1);
    click(kOptionsSave);
    // The 35 % of price 1 is not applied to itself. The others are taken off 15.38: 70 % leaves
    // 4.61 and 5 % leaves 14.61.
    EXPECT_EQ(price("P", 3), "15.38");
    EXPECT_EQ(price("P", 4), "4.61");
    EXPECT_EQ(price("P", 6), "14.61");
    EXPECT_EQ(item_403("P").substr(10, 3), "001");
}

TEST_F(OptionsWindow, PercentagesOutsideWholeNumbers0To99SaveNothing) {
    open_item("Q", {{1, "Q"}, {3, "20.00"}, {10, "10.00"}, {403, kZeros50}});
    const std::vector<std::string> before = stored(1, "Q");
    choose(kOptFirstPricePopup, 17);
    // One too large for two characters, one negative, one fraction, one without digits, and one
    // with a blank between digits, which must not be read as 1 or as 12.
    for (const char* typed : {"100", "-5", "7.5", "abc", "1 2"}) {
        // A second, valid change goes with each bad percentage. If Save wrote field by field
        // before checking, this one would slip into the record.
        click(kOptUnavailable);
        retype(kOptFirstPercent, typed);
        click(kOptionsSave);
        EXPECT_NE(notice().find("0 to 99"), std::string::npos) << typed;
        EXPECT_EQ(stored(1, "Q"), before) << typed;
        // Save stays on, so the entry can be corrected and tried again.
        EXPECT_TRUE(enabled(kOptionsSave)) << typed;
    }
    // The upper limit itself is accepted and lands in positions 14-15.
    retype(kOptFirstPercent, "99");
    click(kOptionsSave);
    EXPECT_EQ(item_403("Q").substr(13, 2), "99");
}

TEST_F(OptionsWindow, ShortStringShowsTheDefaultAndViewModeStoresNothing) {
    open_item("E", {{1, "E"}, {403, "101"}});
    EXPECT_TRUE(enabled(kOptionsSave)) << "the repaired string waits to be saved";
    EXPECT_EQ(value(kOptInventory), 1) << "preference string 134 shown";
    // Position 1 of the stored "101" would turn this on. A string this short is replaced by the
    // default as a whole and not merged with it.
    EXPECT_EQ(value(kOptUnavailable), 0);
    EXPECT_EQ(text(kOptFirstPercent), " 0");

    gEM = 0;
    open_item("V", {{1, "V"}, {301, "2"}, {403, kZeros50}});
    for (int c : {kOptionsSave, kOptUnavailable, kOptSpecial, kOptMarkup, kOptSetPrices,
                  kOptSetToDefault, kOptFirstPricePopup, kOptFirstComponentQty, kOptComponents})
        EXPECT_FALSE(enabled(c)) << c;
    // View mode still fills the fields in; it only keeps them from being changed.
    EXPECT_EQ(text(kOptFirstComponentQty), "2");
    const std::vector<std::string> before = stored(1, "V");
    // Goes straight to the handler, past the disabled button, to show that the save checks the
    // mode itself.
    button_itemoptions(kOptionsSave);
    EXPECT_EQ(stored(1, "V"), before);
}

TEST_F(OptionsWindow, ComponentFieldsSavedUnlessKitLinesHoldThem) {
    open_item("C", {{1, "C"}, {403, kZeros50}});
    retype(kOptFirstComponentQty, "2");
    retype(kOptFirstComponentId, "SODA");
    retype(kOptFirstOptionText + 2, "Large");
    click(kOptionsSave);
    EXPECT_EQ(stored_field(1, "C", 301), "2");
    EXPECT_EQ(stored_field(1, "C", 311), "SODA");
    // The option texts begin at field 321, so the third one is 323.
    EXPECT_EQ(stored_field(1, "C", 323), "Large");

    const std::string line = "SODA\t\t\t\t\t\t\t\t2";
    open_item("KIT", {{1, "KIT"}, {301, line}, {322, "x"}, {403, kZeros50}});
    // Fields 301 to 323 make 23. All of them are locked when 301 holds a kit line, even the option
    // text in 322 that is not part of it.
    for (int i = 0; i < 23; ++i)
        EXPECT_FALSE(enabled(kOptFirstComponentQty + i)) << i;
    click(kOptBundle);
    click(kOptionsSave);
    EXPECT_EQ(item_403("KIT")[7], '1') << "the options are saved";
    EXPECT_EQ(stored_field(1, "KIT", 301), line) << "the kit line is kept";
    EXPECT_EQ(stored_field(1, "KIT", 322), "x");
}

TEST_F(OptionsWindow, DefaultsModeEditsPreference134Only) {
    open_item("D", {{1, "D"}, {15, "Other"}, {403, kZeros50}});
    // The item's window is closed and its flag cleared so that the next build starts over in
    // defaults mode.
    platform::close_window(W);
    g_windowopen_A[W] = 0;
    const std::vector<std::string> before = stored(1, "D");
    g_preferenceset = 1;
    BuildItemOptionsWnd();
    // Field 15 of the item says "Other", so a box that is on can only come from the default
    // string.
    EXPECT_EQ(value(kOptInventory), 1) << "the default string is shown, not the item's";
    EXPECT_EQ(value(kOptTaxable), 1);
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(text(kOptFirstComponentQty + i), "") << i;
    click(kOptUnavailable);
    click(kOptGiftCard);
    click(kOptSetToDefault); // does nothing here
    click(kOptionsSave);
    // Position 1 is the click, position 3 the first pop-up item, and position 5 the gift card,
    // which turned position 4 off. With no method named, margin is shown and saved as "010". Four
    // percentages of " 0" and 18 zeros bring the length to 10 + 3 + 8 + 18 = 39.
    EXPECT_EQ(g_prefstring_A[134], "1010100011"
                                   "010"
                                   " 0 0 0 0" +
                                       std::string(18, '0'));
    // The whole record is compared, so a change to any field would be noticed.
    EXPECT_EQ(stored(1, "D"), before) << "no item field, no record file";
    EXPECT_EQ(CFIndexGet(kItemRecordList, 15), "Other");
    click(kOptionsDone);
    EXPECT_EQ(g_preferenceset, 0) << "Done ends defaults mode";
    EXPECT_FALSE(platform::window_exists(W));
}

TEST_F(OptionsWindow, SetToDefaultAndComponentsButton) {
    open_item("S", {{1, "S"}, {403, options_with({{1, "1"}})}});
    click(kOptSetToDefault);
    // Stored at once, without Save, and exactly as the preference has it, with no zeros added.
    EXPECT_EQ(item_403("S"), "0001000011");
    EXPECT_EQ(gWR, 1);
    // Otherwise the redraw asked for here would run in the pass that belongs to the next click.
    gWR = 0;
    click(kOptComponents);
    // The click's own pass only files the command and the request to close; carrying them out is
    // left to a later pass.
    EXPECT_EQ(g_menuNum, kStoreComponentsCommand);
    EXPECT_EQ(g_windowtoclose, W);
}

TEST_F(OptionsWindow, ContactClassTypeLevelsAndTaxStatus) {
    // Class and type are matched without regard to case and saved in the pop-up's spelling, so
    // "wholesale" becomes "WholeSale". An unknown word shows item 1 for both.
    struct Case {
        const char* cls;
        const char* type;
        int class_item, type_item;
        const char* saved_class; // Save without a change
        const char* saved_type;
    } cases[] = {
        {"Clerk", "Customer", 4, 2, "Clerk", "Customer"},
        {"wholesale", "VENDOR", 9, 3, "WholeSale", "Vendor"},
        {"Relative", "employee", 11, 4, "Relative", "Employee"},
        {"Boss", "Friend", 1, 1, "", "Friend"}, // unknown: class cleared, type kept
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = "C" + std::to_string(++n);
        open_contact(id, {{1, id}, {12, c.cls}, {13, c.type}, {14, "2"}, {15, "3"}});
        EXPECT_EQ(value(kOptClass), c.class_item) << c.cls;
        EXPECT_EQ(value(kOptType), c.type_item) << c.type;
        // The first item of both level pop-ups is level 0, so level 2 shows as item 3 and tax
        // status 3 as item 4.
        EXPECT_EQ(value(kOptDiscountLevel), 3);
        EXPECT_EQ(value(kOptTaxStatus), 4);
        EXPECT_TRUE(enabled(kOptionsSave));
        click(kOptionsSave);
        EXPECT_EQ(stored_field(2, id, 12), c.saved_class) << c.cls;
        EXPECT_EQ(stored_field(2, id, 13), c.saved_type) << c.type;
        EXPECT_EQ(stored_field(2, id, 14), "2");
        // Compared as a number, because the saved text may be padded.
        EXPECT_EQ(text_int(stored_field(2, id, 15)), 3);
        EXPECT_FALSE(platform::window_exists(W)) << "contact Save closes the window";
    }
    open_contact("CX", {{1, "CX"}, {12, "Manager"}, {14, "4"}});
    choose(kOptClass, 6);
    choose(kOptType, 3);
    choose(kOptDiscountLevel, 1);
    choose(kOptTaxStatus, 1);
    click(kOptionsSave);
    EXPECT_EQ(stored_field(2, "CX", 12), "Restricted");
    EXPECT_EQ(stored_field(2, "CX", 13), "Vendor");
    // The two zeros are stored differently: no discount level empties field 14, while tax status 0
    // is written as " 0".
    EXPECT_EQ(stored_field(2, "CX", 14), "");
    EXPECT_EQ(stored_field(2, "CX", 15), " 0");

    // Levels the pop-ups have no item for show none and are kept.
    open_contact("CY", {{1, "CY"}, {14, "7"}, {15, "12"}});
    EXPECT_EQ(value(kOptDiscountLevel), 0);
    EXPECT_EQ(value(kOptTaxStatus), 0);
    click(kOptionsSave);
    EXPECT_EQ(stored_field(2, "CY", 14), "7");
    EXPECT_EQ(stored_field(2, "CY", 15), "12");
}

TEST_F(OptionsWindow, ContactPasswordKeptUnlessEdited) {
    const std::string hash = platform::password_hash("old-secret");
    open_contact("EMP", {{1, "EMP"}, {13, "Employee"}, {99, hash}});
    EXPECT_EQ(text(kOptPassword), "") << "the stored password is never shown";
    click(kOptionsSave);
    EXPECT_EQ(stored_field(2, "EMP", 99), hash) << "untouched keeps the hash";

    // Saving a contact closes the window, so it is built again for each entry.
    BuildItemOptionsWnd();
    retype(kOptPassword, "new-secret");
    click(kOptionsSave);
    const std::string stored_hash = stored_field(2, "EMP", 99);
    EXPECT_TRUE(platform::is_password_hash(stored_hash));
    // Checked by verifying, since a password hash need not come out as the same text twice.
    EXPECT_TRUE(platform::password_verify(stored_hash, "new-secret"));
    // The new password must not turn up in anything printed to the console.
    EXPECT_EQ(console().find("new-secret"), std::string::npos);

    BuildItemOptionsWnd();
    // An empty field can mean untouched or emptied. Typing one character and deleting it makes the
    // second, so the window has to remember the editing and not just compare the text.
    retype(kOptPassword, "x");
    platform::test_press_key(W, 8); // backspace: edited, and empty
    platform::test_pump_events();
    EXPECT_EQ(text(kOptPassword), "");
    click(kOptionsSave);
    EXPECT_EQ(stored_field(2, "EMP", 99), "") << "emptied replaces it: no password";
}

TEST_F(OptionsWindow, OrderFillAndDiscountLevels) {
    // Field 14 holds either a level or a percentage. Levels 3 and 4 show as items 4 and 5; from 5
    // on it is a percentage at item 5 + percent / 5, so 25 gives 10 and 50 gives 15. 12 falls
    // between two items and 75 has none.
    struct Fill {
        const char* field14;
        int item;
    } fills[] = {{"", 1},    {"3", 4},   {"4", 5},  {"5", 6},
                 {"25", 10}, {"50", 15}, {"12", 0}, {"75", 0}};
    for (const Fill& f : fills) {
        open_order({{14, f.field14}, {15, "2"}});
        EXPECT_EQ(value(kOptOrderDiscount), f.item) << f.field14;
        EXPECT_EQ(value(kOptTaxLevel), 3);
        EXPECT_TRUE(enabled(kOptFirstQuickDiscount));
        EXPECT_TRUE(enabled(kOptOrderType));
    }

    // Item 5 is level 4: stored, no quick discount.
    choose(kOptOrderDiscount, 5);
    choose(kOptTaxLevel, 1);
    click(kOptionsSave);
    EXPECT_EQ(field_cell(14, kSalesOrderTab), " 4");
    // The level is kept in a global beside the field, and both must change together, as with the
    // tax level below.
    EXPECT_EQ(g_customer_discount_level, 4);
    EXPECT_EQ(field_cell(15, kSalesOrderTab), " 0");
    EXPECT_EQ(g_customer_tax_level, 0);
    EXPECT_EQ(g_qty_change, 0);
    EXPECT_EQ(g_discountamount, 0);
    // The window does not write the order itself: it files the save command and closes.
    EXPECT_EQ(g_menuNum, kSaveOrderRecordCommand);
    EXPECT_EQ(g_menuItem, 1);
    EXPECT_EQ(g_update_order, 1);
    EXPECT_FALSE(platform::window_exists(W));

    // Item 6 turns a 5 % discount on.
    open_order({{14, ""}});
    choose(kOptOrderDiscount, 6);
    click(kOptionsSave);
    EXPECT_DOUBLE_EQ(g_discountamount, 0.05);
    // A percentage marks the order for a change, which a level does not: g_qty_change stayed 0
    // above.
    EXPECT_EQ(g_qty_change, 3);
    EXPECT_EQ(field_cell(14, kSalesOrderTab), " 5");

    // A discount the pop-up has no item for is never saved as another one.
    open_order({{14, "12"}, {15, "42"}});
    click(kOptionsSave);
    EXPECT_EQ(field_cell(14, kSalesOrderTab), "12");
    EXPECT_EQ(field_cell(15, kSalesOrderTab), "42");
}

TEST_F(OptionsWindow, QuickDiscountButtons) {
    // Only buttons set these: the eighth gives 8 × 5 = 40 %, the last 75 %, and the one for no
    // discount gives 0 as a value like the rest.
    struct Case {
        int control;
        double fraction;
        const char* field14;
    } cases[] = {{kOptFirstQuickDiscount, 0.05, " 5"},
                 {kOptFirstQuickDiscount + 7, 0.40, " 40"},
                 {kOptLastQuickDiscount, 0.75, " 75"},
                 {kOptNoDiscount, 0, " 0"}};
    for (const Case& c : cases) {
        // -1 is no possible fraction, so the case that expects 0 shows that 0 was really written.
        g_discountamount = -1;
        g_qty_change = 0;
        // Opened anew for each case, because a quick discount closes the window.
        open_order({{14, "2"}});
        click(c.control);
        EXPECT_DOUBLE_EQ(g_discountamount, c.fraction) << c.control;
        EXPECT_EQ(field_cell(14, kSalesOrderTab), c.field14);
        EXPECT_EQ(g_qty_change, 3);
        EXPECT_EQ(g_menuNum, kSaveOrderRecordCommand);
        EXPECT_EQ(g_menuItem, 1);
        EXPECT_FALSE(platform::window_exists(W));
    }
}

TEST_F(OptionsWindow, OrderTypes) {
    // Item 1 and no choice both leave the type alone. Item 2 depends on more: with gSM at 1 it is
    // "Purchase Order" whatever the preference says; otherwise preference 60 supplies the word,
    // and "Sales Order" stands in when that is empty.
    struct Case {
        int item; // 0: none chosen
        int16_t mode;
        const char* pref60;
        const char* type; // field 58 afterwards (it held "Layaway")
    } cases[] = {
        {0, 0, "", "Layaway"},
        {1, 0, "", "Layaway"},
        {2, 0, "", "Sales Order"},
        {2, 0, "Invoice", "Invoice"},
        {2, 1, "Invoice", "Purchase Order"},
        {3, 0, "", "Service Order"},
        {4, 0, "", "Quotation"},
        {6, 0, "", "Delivery"},
        {7, 0, "", "Rental"},
        {9, 0, "", "Kit"},
    };
    for (const Case& c : cases) {
        // Both globals are set before the window is built and stay as they are until Save reads
        // the choice.
        gSM = c.mode;
        g_prefstring_A[60] = c.pref60;
        open_order({{58, "Layaway"}});
        EXPECT_EQ(value(kOptOrderType), 0) << "not set from the order";
        if (c.item != 0) choose(kOptOrderType, c.item);
        click(kOptionsSave);
        EXPECT_EQ(field_cell(58, kSalesOrderTab), c.type) << c.item << " " << c.mode;
    }
}

TEST_F(OptionsWindow, PostedOrderTakesOnlyDone) {
    open_order({{14, "2"}});
    // Set after the window has opened, so the order's status has to be looked at when the button
    // is clicked and not only on opening.
    g_orderstatus = 2;
    click(kOptFirstQuickDiscount);
    EXPECT_EQ(field_cell(14, kSalesOrderTab), "2");
    EXPECT_EQ(notice(), "This is a Completed Order");
    click(kOptionsDone);
    EXPECT_FALSE(platform::window_exists(W));
}

} // namespace

namespace {

// Beside the window in front, and moved whole onto the screen: Save and Done stay reachable.
TEST_F(OptionsWindow, PlacedBesideTheFrontWindowAndOnTheScreen) {
    platform::test_set_screen_size(1024, 700);
    const platform::Rect screen = platform::screen_available_bounds();
    // The front rectangles are given as top, left, bottom, right. The window starts at the front
    // window's right edge and top. In the fourth case 1000 + 362 passes 1024, so the left becomes
    // 662, and a top of 10 is lowered to 45. In the last, 400 + 575 passes 700, so the top becomes
    // 125.
    struct Case {
        platform::Rect front;
        int16_t tab;
        int left, top, width, height;
    } cases[] = {
        {platform::make_rect(100, 100, 300, 400), kItemsTab, 400, 100, 362, 575},
        {platform::make_rect(100, 100, 300, 400), kContactsTab, 400, 100, 362, 245},
        {platform::make_rect(100, 100, 300, 600), kSalesOrderTab, 130, 100, 440, 360},
        {platform::make_rect(10, 800, 300, 1000), kContactsTab, 1024 - 362, 45, 362, 245},
        {platform::make_rect(400, 100, 600, 400), kItemsTab, 400, 700 - 575, 362, 575},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(
            platform::create_window(kItemsWindow, platform::WindowKind::Document, c.front, "Items"),
            0);
        platform::select_window(kItemsWindow);
        gAT = c.tab;
        BuildItemOptionsWnd();
        const platform::Rect r = platform::window_bounds(W);
        // The usable area may begin below a menu bar or beside a dock, so its own edge wins when
        // it lies further in.
        EXPECT_EQ(r.left, std::max(c.left, int(screen.left))) << c.tab << " " << c.front.top;
        EXPECT_EQ(r.top, std::max(c.top, int(screen.top))) << c.tab << " " << c.front.top;
        EXPECT_EQ(r.width(), c.width);
        EXPECT_EQ(r.height(), c.height);
        // Both windows and the open flag are cleared, so that the next case can create its front
        // window and build this one from the start.
        platform::close_window(W);
        g_windowopen_A[W] = 0;
        platform::close_window(kItemsWindow);
    }
    // The screen size is global too and must not stay at 1024 by 700 for later tests.
    platform::test_set_screen_size(0, 0);
}

} // namespace
