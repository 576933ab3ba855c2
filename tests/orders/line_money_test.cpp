// The money an order line stores, to the cent, whatever road added it: each figure is worked out
// by hand below (the decimal written out), never by the program's own totals.
#include "common/preference_numbers.h"
#include "orders/order_fixture.h"
#include "storage/preferences.h"

namespace {

class LineMoney : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        save_item("BREAD", {{1, "BREAD"}, {2, "Bread"}, {3, "2.50"}, {29, "1"}});
        save_item("OLIVES", {{1, "OLIVES"}, {2, "Olives"}, {3, "2.25"}, {29, "Scale"}});
        save_item("STAMP", {{1, "STAMP"}, {2, "Stamp"}, {3, "5.00"}, {403, "0100000000000"}});
        save_item("TENOFF", {{1, "TENOFF"}, {2, "Ten off"}, {29, "Discount"}, {30, "0.10"}});
        scan_records();
        open_sale();
    }
};

} // namespace

// The touch-key and list roads (a row of the item table added with a quantity).
TEST_F(LineMoney, EachLineStoresItsOwnTotal) {
    struct Case {
        const char* what;
        const char* id;
        const char* quantity;
        int16_t customer_level;
        double subtotal;
        const char* unit;
        const char* total;
        const char* code;
    } cases[] = {
        // 5 x 2.50 = 12.50, not the unit price 2.50.
        {"five loaves by key", "BREAD", "5", 1, 0, " 2.5", " 12.5", "10-Sell"},
        // 0.5 x 2.25 = 1.125, a tie: half to even gives 1.12.
        {"half a kilo weighed", "OLIVES", "0.5", 1, 0, " 2.25", " 1.12", "10-Sell"},
        // A 10 % customer: a "No Discounts" item keeps 5.00 (not 5.00 - 0.50 = 4.50).
        {"no discounts for a percentage customer", "STAMP", "1", 10, 0, " 5", " 5", "10-Sell"},
        // 10 % of a 20.00 subtotal is 2.00 off: -1 x 2.00 = -2.00, and no return.
        {"a discount line", "TENOFF", "1", 1, 20.00, " 2", "-2", "10-Sell [Discount]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_sale();
        g_customer_discount_level = c.customer_level;
        g_subtotal_order = c.subtotal;
        g_askquantity_once = 1; // the weight was answered
        add_item(c.id, c.quantity);
        ASSERT_EQ(line_count(), 1);
        EXPECT_EQ(line_field(1, kLineUnitPrice), c.unit);
        EXPECT_EQ(line_field(1, kLineExtPrice), c.total);
        EXPECT_EQ(line_field(1, kLineCode), c.code);
    }
}

TEST_F(LineMoney, ACustomerWithoutATaxLevelPaysTheShopsNormalOne) {
    g_pref_A[kPrefContactTaxLevel] = 2; // "Default Tax level": level 1
    save_contact("C-NEW", {{1, "C-NEW"}, {2, "New customer"}});
    save_contact("C-EXEMPT", {{1, "C-EXEMPT"}, {2, "Exempt"}, {15, "0"}});
    scan_records();
    for (const auto& [id, level] : {std::pair{"C-NEW", 1}, std::pair{"C-EXEMPT", 0}}) {
        SCOPED_TRACE(id);
        g_customer_for_order = 1;
        g_account_for_order = id;
        open_sale();
        EXPECT_EQ(g_customer_tax_level, level);
        EXPECT_EQ(text_int(entry(215)), level);
    }
}
