// Item entry by id: what each key does to the Add to Order window and the order, the window
// after a line, gift-card sales, promo codes and where an entry returns to.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/open_order.h"
#include "common/sheets.h"
#include "orders/entry_fixture.h"

#include "common/card_tracks.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/preference_numbers.h"
#include "drawer/authorisation.h"
#include "platform/geometry.h"
#include "platform/queued_writes.h"
#include "platform/testing.h"
#include "storage/folders.h"

#include <functional>

namespace {

class ItemEntry : public EntryTest {
protected:
    // The entry opens with the preferences as they are now; a test that changes how it opens has
    // to close and reopen it.
    void SetUp() override {
        EntryTest::SetUp();
        open_entry();
    }
};

// --- the keys, by case ------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    std::string id{};
    // Pressed in this order after the id is filled in, with nothing refilled between them.
    std::vector<int> keys{};
    int lines = 0;         // order lines afterwards
    double price = 0;      // line 1's unit price, when a line was written
    std::string message{}; // message line 45 afterwards ("" not checked)
    int16_t queued = 0;    // the command queued
    std::function<void()> setup = nullptr;
    std::string note = "-"; // line 1's discount note ("-" not checked)
};

// GoogleTest prints a failing parameter through this operator, so a failure shows the case's name
// rather than the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

class Keys : public ItemEntry, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, ActOnTheOrder) {
    const KeyCase& c = GetParam();
    // The window is already open at this point, so a setup can put text into its fields as well as
    // change globals; the id is typed only afterwards.
    if (c.setup) c.setup();
    fill(kIdField, c.id);
    for (int key : c.keys)
        keypress_add_item(key);
    EXPECT_EQ(line_count(), c.lines);
    if (c.lines > 0) {
        EXPECT_DOUBLE_EQ(text_value(line_field(1, kLineUnitPrice)), c.price);
    }
    if (c.lines > 0 && c.note != "-") {
        EXPECT_EQ(line_field(1, kLineNote), c.note);
    }
    if (!c.message.empty()) {
        EXPECT_EQ(text(kFirstMessage), c.message);
    }
    // Checked in each case: a row that names no command also states that none was queued.
    EXPECT_EQ(g_menuNum, c.queued);
    EXPECT_TRUE(platform::test_asked_dialogs().empty()); // nothing here asks the clerk
}

// Prices traced from the fixture's items: with gSM at 1, BUY1 costs 2.50 x 12 = 30, while BUY2 has
// no field 31 and stays at 2.50. Level 15 takes 15 percent off 10, giving 8.50 and the note " 15".
// NODISC keeps its price of 5 at the same level and gets the note "Price" instead. KIT1 writes no
// line and queues a command, unless field 58 says the order is itself a kit assembly.
const KeyCase kKeyCases[] = {
    {"ScannedReturnAndBlanksDropped", "  APPLE \r", {kReturnKey}, 1, 2.50},
    {"EnterWrites", "APPLE", {kEnterKey}, 1, 2.50},
    {"TabPricesWithoutWriting", "apple", {kTabKey}, 0, 0, "Found : APPLE"},
    {"UnknownIdWritesNothing", "NOSUCH", {kReturnKey}, 0, 0, "NOSUCH cannot be found"},
    {"QuestionMarkOnlySearches", "note?", {kReturnKey}, 0, 0, " Searching for : note"},
    {"FreeItemAtZero", "FREE1", {kReturnKey}, 1, 0},
    {"ZeroPriceIsAsked", "NOPRICE", {kReturnKey}, 0},
    {"KitQueuesItsComponents", "KIT1", {kReturnKey}, 0, 0, "", kExpandKitCommand},
    {"KitOnAKitOrderIsOneLine",
     "KIT1",
     {kReturnKey},
     1,
     20,
     "",
     0,
     [] { set_field_cell(58, 3, "Kit assembly"); }},
    {"GiftCardStartsItsSale", "GIFT", {kReturnKey}, 0, 0, "", 802},
    {"PurchaseCostTimesField31", "BUY1", {kReturnKey}, 1, 30, "", 0, [] { gSM = 1; }},
    {"PurchaseCostAlone", "BUY2", {kReturnKey}, 1, 2.50, "", 0, [] { gSM = 1; }},
    {"ConfirmPriceTakesTwoEnters",
     "APPLE",
     {kReturnKey, kReturnKey},
     1,
     2.50,
     "",
     0,
     [] { g_pref_A[kPrefConfirmPrice] = 1; }},
    {"TenPercentOf999",
     "4006381333931",
     {kReturnKey},
     1,
     8.99,
     "",
     0,
     [] {
         // The level has to be above 0, because at level 0 a typed discount is not taken, as the
         // next case shows. Here 9.99 less 10 percent is 8.991, which is written as 8.99.
         g_customer_discount_level = 1;
         platform::set_control_text(kAddToOrderWindow, kDiscountField, "10");
     },
     " 10"},
    {"LevelZeroTakesNoTypedDiscount",
     "LEVELS",
     {kReturnKey},
     1,
     10,
     "",
     0,
     [] { platform::set_control_text(kAddToOrderWindow, kDiscountField, "10"); }},
    {"Level3FallsBackToPrice2",
     "LEVELS",
     {kReturnKey},
     1,
     9,
     "",
     0,
     [] { g_customer_discount_level = 3; }},
    {"Level4TakesPrice4",
     "LEVELS",
     {kReturnKey},
     1,
     7,
     "",
     0,
     [] { g_customer_discount_level = 4; }},
    {"Level15IsADiscount",
     "LEVELS",
     {kReturnKey},
     1,
     8.50,
     "",
     0,
     [] { g_customer_discount_level = 15; },
     " 15"},
    {"NoDiscountsOption",
     "NODISC",
     {kReturnKey},
     1,
     5,
     "",
     0,
     [] { g_customer_discount_level = 15; },
     "Price"},
};

// GoogleTest builds the test names from these, so a case name must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(ItemEntry, Keys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- single keys with more to look at ---------------------------------------------------------

TEST_F(ItemEntry, AfterALineTheWindowWaitsForTheNext) {
    enter("APPLE");
    ASSERT_EQ(line_count(), 1);
    EXPECT_EQ(text(kQuantityField), format_number(g_qtyformat, 1));
    EXPECT_EQ(text_value(order_field(98)), 1);
    // The id is left as a single space, not as an empty string, unlike the description next to it.
    EXPECT_EQ(text(kIdField), " ");
    EXPECT_EQ(text(kDescriptionField), "");
    EXPECT_EQ(text(kSecondMessage), "Other");
    EXPECT_EQ(text(kFirstMessage), "Added : APPLE : Apple  @" + format_number(g_dollar, 2.5));
    EXPECT_EQ(focus(), kIdField);
    for (int button : {kLookupButton, kViewItemButton, kDeleteButton})
        EXPECT_TRUE(platform::control_visible(kAddToOrderWindow, button)) << button;
    EXPECT_FALSE(platform::control_enabled(kAddToOrderWindow, kAddItemButton));
    EXPECT_EQ(gWR, 1);
    EXPECT_EQ(window_state(kAddToOrderWindow), kWindowOpen);
    // The order on disk holds the line.
    EXPECT_EQ(record_field(saved_entry(1), kLineItemId), "APPLE");

    // The second id goes into the same window without reopening it, and the file then holds both
    // lines.
    enter("4006381333931");
    EXPECT_EQ(line_count(), 2);
    EXPECT_EQ(record_field(saved_entry(2), kLineItemId), "4006381333931");
}

TEST_F(ItemEntry, ZeroPriceThenTheTypedPrice) {
    // The first Return writes nothing; it moves the focus to the price and marks it as asked. The
    // second Return, with 3.25 in the price field, writes the line.
    enter("NOPRICE");
    EXPECT_EQ(focus(), kPriceField);
    EXPECT_EQ(g_askprice, 1);
    fill(kPriceField, "3.25");
    keypress_add_item(kReturnKey);
    ASSERT_EQ(line_count(), 1);
    EXPECT_DOUBLE_EQ(text_value(line_field(1, kLineUnitPrice)), 3.25);
}

TEST_F(ItemEntry, ConfirmingAZeroPriceSaysPriceRequired) {
    // With confirmation on, an item without a price gets its own message instead of a zero to
    // confirm, and the price field stays empty. The second preference has the request spoken too,
    // in different words from the written message.
    g_pref_A[kPrefConfirmPrice] = 1;
    g_pref_A[kPrefVoiceFeedback] = 1;
    enter("NOPRICE");
    EXPECT_EQ(text(kFirstMessage), "Price Required");
    EXPECT_EQ(text(kPriceField), "");
    EXPECT_EQ(focus(), kPriceField);
    ASSERT_FALSE(platform::test_spoken_texts().empty());
    EXPECT_EQ(platform::test_spoken_texts().back(), "Enter a Price");
}

TEST_F(ItemEntry, Preference36HopsFromQuantityToId) {
    g_pref_A[kPrefAskQuantity] = 1;
    // The fixture opened the window before the preference was set, so it is opened again to start
    // at the quantity.
    close_additemwindow();
    open_entry();
    ASSERT_EQ(focus(), kQuantityField);
    keypress_add_item(kReturnKey);
    EXPECT_EQ(focus(), kIdField);
    EXPECT_EQ(window_state(kAddToOrderWindow), kWindowOpen);
    enter("APPLE");
    EXPECT_EQ(line_count(), 1);
    EXPECT_EQ(focus(), kQuantityField); // the next item starts at its quantity
}

TEST_F(ItemEntry, EnterOnAnEmptyIdClosesTheWindow) {
    keypress_add_item(kReturnKey);
    EXPECT_EQ(window_state(kAddToOrderWindow), 0);
}

TEST_F(ItemEntry, EscapeClosesAndFinishKeepsTheWindow) {
    fill(kIdField, "APPLE");
    // Finishing brings the selling window to the front but leaves the entry open behind it, even
    // with an id typed; Escape then closes the entry.
    keypress_add_item(kFinishAddingKey);
    EXPECT_EQ(window_state(kAddToOrderWindow), kWindowOpen);
    EXPECT_EQ(platform::front_window(), kSellingWindow);
    EXPECT_EQ(g_store_window1_tab, kSalesOrderTab);
    keypress_add_item(kEscapeKey);
    EXPECT_EQ(window_state(kAddToOrderWindow), 0);
}

TEST_F(ItemEntry, AReturnNeedsRightsWithSecurityOn) {
    g_security_enabled = 1;
    fill(kQuantityField, "-1");
    enter("APPLE");
    EXPECT_EQ(line_count(), 0);
    // The refusal sets the quantity back to 1, so the clerk's next Return sells normally. This is
    // also why -1 has to be typed again below once the rights are there.
    EXPECT_EQ(text_value(text(kQuantityField)), 1);
    EXPECT_EQ(platform::control_text(kMessageWindow, 1), "Manager Approval Required");

    g_authenticated = 1;
    fill(kQuantityField, "-1");
    enter("APPLE");
    ASSERT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, kLineCode), kCodeSellReturn);
}

// --- gift cards -------------------------------------------------------------------------------

struct GiftCase {
    const char* name;
    std::string card; // typed or swiped into field 25
    std::string amount;
    // Limits copied into the preferences before the sale. A max_amount of 0 means no limit was
    // set.
    int32_t min_digits, min_amount, max_amount;
    int lines;
    int16_t sheet; // the sheet asked, 0 none
};

std::ostream& operator<<(std::ostream& out, const GiftCase& c) {
    return out << c.name;
}

class GiftCards : public EntryTest, public ::testing::WithParamInterface<GiftCase> {
protected:
    // A gift-card sale: its amount asked in the small entry, the card number typed below it.
    void sell(const std::string& card, const std::string& amount) {
        g_gift_card_sale = 1;
        g_askquantity_once = kAskAmount;
        enter_itemtosell();
        // The id and description are put in directly, so no item record is loaded. The price is
        // filled last because fill moves the focus, and Return has to be pressed in the price
        // field.
        platform::set_control_text(kAddToOrderWindow, kIdField, "GIFT");
        platform::set_control_text(kAddToOrderWindow, kDescriptionField, "Gift card");
        fill(kUserTextField, card);
        fill(kPriceField, amount);
        keypress_add_item(kReturnKey);
    }
};

TEST_P(GiftCards, AmountAndNumberAreChecked) {
    const GiftCase& c = GetParam();
    g_pref_A[kPrefGiftCardMinDigits] = c.min_digits;
    g_pref_A[kPrefGiftCardMinAmount] = c.min_amount;
    g_pref_A[kPrefGiftCardMaxAmount] = c.max_amount;
    sell(c.card, c.amount);
    EXPECT_EQ(line_count(), c.lines);
    EXPECT_EQ(g_sheet_function, c.sheet);
    // The missing limit is replaced in the preference itself, not just for this one check, so
    // later sales also see 10000.
    if (c.max_amount == 0) {
        EXPECT_EQ(g_pref_A[kPrefGiftCardMaxAmount], 10000);
    }
}

// Both amount limits are inclusive: 10 and 100 are accepted, 9.99 and 100.01 are not. Five digits
// fall short of the six required and ask sheet 50; a wrong amount asks sheet 51. Zero is refused
// even when the least amount is 0. Without an upper limit 9999 passes and 10000.50 does not.
const GiftCase kGiftCases[] = {
    {"Accepted", "6012345678903456", "25", 6, 10, 100, 1, 0},
    {"TooFewDigits", "12345", "25", 6, 10, 100, 0, 50},
    {"NoNumber", "", "25", 6, 10, 100, 0, 50},
    {"AmountZero", "6012345678903456", "0", 6, 0, 100, 0, 51},
    {"BelowTheLeast", "6012345678903456", "9.99", 6, 10, 100, 0, 51},
    {"AboveTheMost", "6012345678903456", "100.01", 6, 10, 100, 0, 51},
    {"ExactlyTheLeast", "6012345678903456", "10", 6, 10, 100, 1, 0},
    {"ExactlyTheMost", "6012345678903456", "100", 6, 10, 100, 1, 0},
    {"NoMostMeans10000", "6012345678903456", "9999", 6, 10, 0, 1, 0},
    {"Above10000", "6012345678903456", "10000.50", 6, 10, 0, 0, 51},
};

INSTANTIATE_TEST_SUITE_P(ItemEntry, GiftCards, ::testing::ValuesIn(kGiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftCards, TheLineShowsTheNumberMasked) {
    g_pref_A[kPrefGiftCardMinDigits] = 6;
    g_pref_A[kPrefGiftCardMaxAmount] = 100;
    // Swiped data in track form: the number is what stands between the semicolon and the equals
    // sign, and the rest is dropped. The mask is ten x and the last four digits, so it is 14
    // characters long for a 16-digit number and does not show the real length.
    sell(";6012345678903456=2512?", "25");
    ASSERT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, kLineDescription), "xxxxxxxxxx3456 : Gift card");
    EXPECT_EQ(line_field(1, kLineUserText), "6012345678903456"); // for the gift-card posting
    // The line table shows it masked too; other lines show their user text as it is.
    parse_list_data(1, 0);
    EXPECT_EQ(g_list_data_A[1][48], "xxxxxxxxxx3456");
    // A second entry written straight into the order as tab-separated fields: an ordinary sale
    // whose user text merely looks like a number, to show that masking does not depend on digits
    // alone.
    CFIndexSet(g_invoice_array, 2, "A\tApple\t 1\t 1\t\t\t\t\t 1\t\t\t10-Sell\t60123456\t\r");
    parse_list_data(2, 0);
    EXPECT_EQ(g_list_data_A[2][48], "60123456");
}

TEST_F(GiftCards, ASwipeOfAnotherCardIsRefused) {
    g_pref_A[kPrefGiftCardMaxAmount] = 100;
    // A string of 129 digits without track marks. It is refused before a line is written, and the
    // number field is emptied for another try.
    sell(std::string(129, '4'), "25");
    EXPECT_EQ(line_count(), 0);
    EXPECT_EQ(text(kUserTextField), "");
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(platform::test_asked_dialogs()[0].title, "Invalid Gift Card Format");
    EXPECT_EQ(g_alert_param_A[0], "OK"); // the buttons are prepared afresh afterwards
}

// --- promo codes ------------------------------------------------------------------------------

class PromoCode : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        add_item("APPLE", "2");
        g_trans_type_edit = kChangePromo;
        g_askquantity_once = kAskPromoCode;
        enter_itemtosell();
        edit_transaction(1);
    }
};

TEST_F(PromoCode, FoundRewritesTheLineAndAddsThePromo) {
    // Typed in lower case and still found as PROMO5. The sold item keeps its line and only gains
    // the note; the promo becomes a line of its own after it.
    fill(kUserTextField, "promo5");
    keypress_add_item(kReturnKey);
    ASSERT_EQ(line_count(), 2);
    EXPECT_EQ(line_field(1, kLineItemId), "APPLE");
    EXPECT_EQ(line_field(1, kLineNote), "Promo");
    EXPECT_EQ(line_field(2, kLineItemId), "PROMO5");
    EXPECT_EQ(window_state(kAddToOrderWindow), 0);
}

TEST_F(PromoCode, NotFoundChangesNothing) {
    // The whole entry is kept for comparison, so a change to any field of the line would show, not
    // just a changed id. The window stays open so that another code can be typed.
    const std::string before = entry(1);
    fill(kUserTextField, "NOPROMO");
    keypress_add_item(kReturnKey);
    EXPECT_EQ(line_count(), 1);
    EXPECT_EQ(entry(1), before);
    EXPECT_EQ(platform::control_text(kMessageWindow, 1), "Promo code not found");
    EXPECT_EQ(window_state(kAddToOrderWindow), kWindowOpen);
}

// --- where an entry returns to ----------------------------------------------------------------

TEST_F(ItemEntry, ReturnsWhereTheCallerAsked) {
    // The key decides whether the window stays: Tab keeps it and Return closes it. The value of
    // back decides the tab and whether a command is queued, so kReturnToSelling and 1 end on the
    // same tab but only the first queues the order's display.
    const struct {
        int16_t back;
        int key;
        bool window_stays;
        int16_t tab;
        int16_t queued;
    } cases[] = {
        {kReturnToSelling, kReturnKey, false, kSalesOrderTab, kShowOrderCommand},
        {61, kTabKey, true, kItemsTab, 0},
        {20, kTabKey, true, kSalesOrderTab, 0},
        {1, kReturnKey, false, kSalesOrderTab, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back);
        // Only the open flags are set; no real windows 61 and 20 are created.
        g_windowopen_A[61] = g_windowopen_A[20] = kWindowOpen;
        // Cleared in each round, since the first case leaves a command queued that the later ones
        // would otherwise find.
        g_addingitems = 0;
        g_menuNum = 0;
        enter_itemtosell();
        g_return_to_main = c.back;
        enter("APPLE", c.key);
        EXPECT_EQ(window_state(kAddToOrderWindow) != 0, c.window_stays);
        EXPECT_EQ(gAT, c.tab);
        EXPECT_EQ(g_menuNum, c.queued);
        // The request is used up by one entry, so the next item does not return to the same place.
        EXPECT_EQ(g_return_to_main, 0);
        if (c.back == 20) {
            EXPECT_EQ(g_addingitems, 1); // the item list opened for adding
        }
    }
}

} // namespace

// --- the order's save on a slow disk ------------------------------------------------------------

TEST_F(ItemEntry, AScanDoesNotWaitForASlowDiskAndNothingReadsTheOrderBeforeItsLine) {
    std::string path;
    (void)folder_file_path(kActiveOrdersFolder, order_file_name(g_ordernumber, gSM), path);
    ASSERT_FALSE(path.empty());
    std::string before;
    (void)platform::read_whole_file(path, before);
    // The delay has to be set before the entry, since the save is queued while Return is handled.
    platform::test_set_flush_delay(300);
    enter("APPLE");
    ASSERT_EQ(line_count(), 1);
    // The Return came back while the flush still waits: the file is the order as it was.
    EXPECT_TRUE(platform::queued_writes_pending());
    // read_whole_file looks at the disk directly and does not wait for the queue, which is what
    // lets the test see the old contents. saved_entry opens the list the program's way and so
    // waits for the write.
    std::string now;
    (void)platform::read_whole_file(path, now);
    EXPECT_EQ(now, before);
    // Whatever opens the order waits for its write and finds the line.
    EXPECT_EQ(record_field(saved_entry(1), kLineItemId), "APPLE");
    EXPECT_FALSE(platform::queued_writes_pending());
    platform::test_set_flush_delay(0);
}

TEST_F(ItemEntry, AFailedQueuedSaveIsReportedAndWrittenAgain) {
    // The count of durable steps starts afresh, so step 1 is the first one of this save and not
    // one left from opening the sale.
    platform::test_reset_durable_steps();
    platform::test_fail_at_durable_step(1, platform::kIoErr); // the disk is full at the flush
    enter("APPLE");
    // Waits until the writer is done, so that the failure has happened before the flags are looked
    // at. It only reaches g_update_order when report_queued_order_failures collects it.
    platform::settle_queued_writes();
    EXPECT_EQ(g_update_order, 0); // not known yet: the writer has not been asked
    report_queued_order_failures();
    EXPECT_EQ(g_update_order, 1);
    EXPECT_NE(gSaveOrderTick, 0u); // the autosave is armed to write it again
    // An empty result stands for either an unreadable file or a missing entry; both mean that the
    // line did not reach the disk.
    EXPECT_EQ(saved_entry(1), "");
    // The line is still in memory, so saving again is enough to recover it; the planned failure
    // applied to the first step only.
    EXPECT_EQ(save_order(g_ordernumber), 0);
    EXPECT_EQ(record_field(saved_entry(1), kLineItemId), "APPLE");
    platform::test_reset_durable_steps();
}
