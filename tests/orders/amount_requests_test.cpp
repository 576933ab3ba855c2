// Amount requests for touch-key and list items, and the order total after a tip.
#include "common/notices.h"
#include "common/open_order.h"
#include "orders/entry_fixture.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "storage/preferences.h"
#include "touchkeys/touchkeys_state.h"

namespace {

class AmountRequest : public EntryTest {
protected:
    // An item chosen without a price: its amount asked in the small entry.
    void ask_amount(const std::string& id, int16_t ask = kAskAmount) {
        load_item(id);
        // The kind of request is set before the entry opens, and the request itself runs last; the
        // tests read the fields and messages only after request_information has returned.
        g_askquantity_once = ask;
        enter_itemtosell();
        g_found_item = 0;
        request_information();
    }
};

TEST_F(AmountRequest, OffersThePriceOfTheCustomersLevel) {
    // Each level picks a field of the saved item: level 1 takes field 3 (10), level 2 field 4 (9),
    // level 4 field 6 (7). Level 3 has no price of its own in this record and falls back to 9.
    // Level 20 is a percentage: the price offered stays 10 and the 20 goes to g_itemdiscount. In
    // mode 1 the price is field 10, 2.50.
    const struct {
        int16_t level;
        int16_t mode;
        double price;
        const char* discount;
    } cases[] = {{1, 0, 10, ""}, {2, 0, 9, ""},      {3, 0, 9, ""},
                 {4, 0, 7, ""},  {20, 0, 10, " 20"}, {0, 1, 2.5, ""}};
    save_item(
        "LEVELS",
        {{1, "LEVELS"}, {2, "Levelled"}, {3, "10"}, {4, "9"}, {6, "7"}, {8, "2"}, {10, "2.50"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        g_customer_discount_level = c.level;
        gSM = c.mode;
        // Cleared because the level 20 case leaves " 20" here and the case after it expects
        // nothing.
        g_itemdiscount.clear();
        ask_amount("LEVELS");
        EXPECT_EQ(text(kPriceField), format_number(g_dollar, c.price));
        EXPECT_EQ(text(kIdField), "LEVELS");
        EXPECT_EQ(text(kDescriptionField), "Levelled");
        EXPECT_EQ(g_itemdiscount, c.discount);
        EXPECT_EQ(g_tax_item_rate, "2");
        EXPECT_EQ(platform::control_value(kAddToOrderWindow, kTaxCodePopup), 2);
        close_additemwindow();
    }
}

TEST_F(AmountRequest, ATouchKeyOffersItsOwnPrice) {
    g_touchpad_info = 1;
    g_tp_price = "4.50";
    ask_amount("NOPRICE");
    EXPECT_EQ(text(kPriceField), format_number(g_dollar, 4.5));
    close_additemwindow();

    g_touchpad_info = 1;
    // A key price of 0 counts as no price: the field stays empty instead of showing a zero amount,
    // and the clerk is asked.
    g_tp_price = "0";
    ask_amount("NOPRICE");
    EXPECT_EQ(text(kPriceField), "");
    EXPECT_EQ(text(kFirstMessage), "Enter the Amount");
    EXPECT_EQ(text(kSecondMessage), "Open price");
    EXPECT_EQ(focus(), kPriceField);
    EXPECT_EQ(g_edit_tab_field, kPriceField);
    EXPECT_FALSE(platform::control_enabled(kAddToOrderWindow, kIdField));

    // The amount typed becomes the line, and the small entry closes.
    fill(kPriceField, "3.75");
    keypress_add_item(kReturnKey);
    ASSERT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, kLineItemId), "NOPRICE");
    EXPECT_DOUBLE_EQ(text_value(line_field(1, kLineUnitPrice)), 3.75);
    EXPECT_EQ(window_state(kAddToOrderWindow), 0);
    EXPECT_EQ(record_field(saved_entry(1), kLineItemId), "NOPRICE");
}

TEST_F(AmountRequest, MessagesSayWhatToEnter) {
    // Confirming outranks the gift card: with both set, the message is the plain confirmation and
    // does not mention the swipe.
    const struct {
        int confirm;
        int16_t gift;
        const char* message;
    } cases[] = {{0, 0, "Enter the Amount"},
                 {0, 1, "Enter the Amount and Swipe GC"},
                 {1, 0, "Confirm the Amount"},
                 {1, 1, "Confirm the Amount"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        g_pref_A[kPrefConfirmPrice] = c.confirm;
        g_gift_card_sale = c.gift;
        ask_amount("NOPRICE");
        EXPECT_EQ(text(kFirstMessage), c.message);
        close_additemwindow();
    }
}

TEST_F(AmountRequest, ADescriptionRequestShowsTheKeysText) {
    g_tp_description = "Cake of the day";
    ask_amount("NOPRICE", kAskDescription);
    EXPECT_EQ(text(kFirstMessage), "Cake of the day");
    EXPECT_EQ(focus(), kDescriptionField);
}

TEST_F(EntryTest, ATipRetotalsTheOrder) {
    // The new total is 20.00 + 1.60 + 5.00 = 26.60, and with 10.00 paid the balance is 16.60. The
    // stale 99.99 and the change of 3 are both replaced, so neither enters the sums.
    set_field_cell(69, 3, "20.00");
    set_field_cell(70, 3, "1.60");
    set_field_cell(66, 3, "5.00");
    CFIndexSet(g_invoice_array, 302, "10.00"); // paid so far
    g_change_amount = 3;
    set_field_cell(65, 3, "99.99"); // a stale balance
    update_tips();
    EXPECT_EQ(order_field(71), format_number(g_dollar, 26.6));
    EXPECT_DOUBLE_EQ(g_total_order, 26.6);
    EXPECT_EQ(g_change_amount, 0);
    EXPECT_DOUBLE_EQ(g_balance, 16.6);
    EXPECT_EQ(order_field(65), format_number(g_dollar, 16.6));
    EXPECT_EQ(gAT, kPaymentsTab);
}

} // namespace
