// Repricing and restamping order lines: the fields of the rewritten line by change kind.
#include "common/open_order.h"
#include "orders/line_repricing.h"
#include "orders/order_entry.h"
#include "orders/order_fixture.h"
#include "platform/geometry.h"

namespace {

// Checks how stored order lines are rewritten in place in g_invoice_array. update_transaction()
// handles one line, and the global g_qty_change picks the kind of change: 0 reprices from the
// item, 1 sets a quantity, 3 gives a discount and 4 sets the tax code. Further globals carry the
// value to apply, so they must be set before the call. The later tests cover the calls that work
// through a whole order, restamping its lines or repricing and filing them. The fixture resets
// g_qty_change before and after each test because it outlives a test.
class LineRepricing : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        // Prices 2, 3 and 4 are 0, so a customer at a higher level has to fall back to price 1.
        save_item("TEN", {{1, "TEN"},
                          {2, "Ten"},
                          {3, "10"},
                          {4, "0"},
                          {5, "0"},
                          {6, "0"},
                          {8, "1"},
                          {10, "4"},
                          {13, "Tools"}});
        save_item("TWENTY", {{1, "TWENTY"}, {2, "Twenty"}, {3, "20.00"}, {4, "18"}, {10, "9"}});
        // The second character of field 403 is option 2, which keeps a line's price from being
        // changed.
        save_item("FIXED", {{1, "FIXED"}, {2, "Fixed"}, {3, "7"}, {403, "01"}});
        scan_records();
        open_sale();
        g_qty_change = 0;
        g_discountamount = 0;
        reset_line_repricing();
    }
    void TearDown() override {
        g_qty_change = 0;
        OrderTest::TearDown();
    }
    // A line: id, unit price, quantity, original price, note, department.
    void line(int n, const std::string& id, const std::string& unit, const std::string& qty,
              const std::string& original = "", const std::string& note = "",
              const std::string& department = "") {
        // Fills fields 1 to 5, 9, 12, 16 and 17. The clerk, invoice, date and order file stay
        // empty, so a restamped line can be told from an untouched one.
        CFIndexSet(g_invoice_array, n,
                   id + "\t" + id + " item\t" + unit + "\t" +
                       number_text(text_value(unit) * text_value(qty)) + "\t" + original +
                       "\t\t\t\t" + qty + "\t\t\t10-Sell\t\t\t\t" + department + "\t" + note +
                       "\t\t\t\t\r");
    }
};

// Level 4 on TWENTY starts at price 4, finds 0 there and in price 3, and stops at price 2, which
// is 18. Level 15 is a percentage: 20 less 15 %, or 3.00, is 17, and the note records "15".
TEST_F(LineRepricing, RepricingByPriceLevel) {
    struct Case {
        const char* id;
        int level;
        int16_t mode;
        double unit;
        const char* note;
    } cases[] = {
        {"TEN", 3, 0, 10, ""},       // the first price that is not 0, from price 3 down
        {"TEN", 1, 0, 10, ""},       //
        {"TWENTY", 2, 0, 18, ""},    //
        {"TWENTY", 4, 0, 18, ""},    // prices 4 and 3 are 0
        {"TWENTY", 15, 0, 17, "15"}, // a percentage off price 1
        {"TWENTY", 0, 0, 20, ""},    //
        {"TWENTY", 1, 1, 9, ""},     // purchases take the cost
        {"FIXED", 1, 0, 5, ""},      // option 2: the line keeps its price
        {"GONE", 1, 0, 5, ""},       // no longer an item: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
        // The starting price of 5 matches no price of the repriced items, so a line that still
        // shows 5 was left alone.
        line(1, c.id, "5", "2");
        g_customer_discount_level = int16_t(c.level);
        gSM = c.mode;
        update_transaction(1);
        gSM = 0;
        EXPECT_EQ(text_value(line_field(1, 3)), c.unit);
        EXPECT_EQ(text_value(line_field(1, 4)), c.unit * 2);
        EXPECT_EQ(line_field(1, 17), c.note);
        EXPECT_EQ(line_field(1, 1), c.id);
    }
}

TEST_F(LineRepricing, QuantityDiscountAndTaxCode) {
    // Quantity -1 makes a return with a plain extended price.
    line(1, "TEN", "2.5", "1");
    g_qty_change = 1;
    g_qty_change_selected = -1;
    update_transaction(1);
    EXPECT_EQ(line_field(1, 9), "-1");
    EXPECT_EQ(line_field(1, 4), "-2.5");
    EXPECT_EQ(line_field(1, 12), "10-Sell [Return]");

    // Ten per cent off the original price; none when there is no original price.
    g_qty_change = 3;
    g_discountamount = 0.1;
    line(1, "TEN", "10", "3", "10");
    update_transaction(1);
    EXPECT_EQ(text_value(line_field(1, 3)), 9);
    EXPECT_EQ(text_value(line_field(1, 4)), 27);
    EXPECT_EQ(line_field(1, 17), "10");
    // An original price of 0 gives nothing to take a percentage of: the price stays 10, but the
    // old note is still cleared.
    line(1, "TEN", "10", "3", "0", "note");
    update_transaction(1);
    EXPECT_EQ(line_field(1, 17), "");
    EXPECT_EQ(text_value(line_field(1, 3)), 10);
    // Lines already marked as a gift card or on sale, in capitals or not, take no further
    // discount. The whole record is compared, so no other field may change either.
    for (const char* kept : {"GC", "SALE", "sale"}) {
        line(1, "TEN", "10", "1", "10", kept);
        const std::string before = entry(1);
        update_transaction(1);
        EXPECT_EQ(entry(1), before) << kept;
    }
    line(1, "CARD", "25", "1", "25", "", "Gift Card");
    const std::string card = entry(1);
    update_transaction(1);
    EXPECT_EQ(entry(1), card);

    g_qty_change = 4;
    g_tax_item = 2;
    update_transaction(1);
    EXPECT_EQ(line_field(1, 8), "2");
}

TEST_F(LineRepricing, RestampingStopsAtTheFirstShortLine) {
    line(1, "TEN", "10", "1");
    line(2, "TWENTY", "20", "1");
    CFIndexSet(g_invoice_array, 3, "short\r");
    line(4, "TEN", "10", "1");
    set_field_cell(30, 3, "S42");
    set_field_cell(31, 3, "Bob");
    g_sales_order_file = "Sale-00042";
    EXPECT_EQ(update_all_transactions(), 1);
    EXPECT_EQ(g_qty_change, 0);
    for (int n : {1, 2}) {
        EXPECT_EQ(line_field(n, 19), "Sale-00042");
        EXPECT_EQ(line_field(n, 15), "S42");
        EXPECT_EQ(line_field(n, 10), "Bob");
        EXPECT_EQ(line_field(n, 6), field_cell(1, 3));
        EXPECT_FALSE(line_field(n, 14).empty());
    }
    EXPECT_EQ(line_field(4, 19), "");
    // With no first line there is nothing to restamp, and the result is 0 instead of 1.
    CFIndexSet(g_invoice_array, 1, "");
    EXPECT_EQ(update_all_transactions(), 0);
}

TEST_F(LineRepricing, UpdatingTheOrderRepricesEveryLineAndFilesIt) {
    line(1, "TEN", "3", "1");
    line(2, "TWENTY", "3", "1");
    g_customer_discount_level = 1;
    update_order_record(g_ordernumber);
    EXPECT_EQ(text_value(line_field(1, 3)), 10);
    EXPECT_EQ(text_value(line_field(2, 3)), 20);
    // List 9 is emptied first, so what is read next can only come from the filed order.
    CFIndexClear(9);
    ASSERT_EQ(open_list(20, 9, g_sales_order_file), 0);
    EXPECT_EQ(record_field(CFIndexGet(9, 2), 3), line_field(2, 3));
    EXPECT_EQ(CFIndexGet(9, 229), "Active");
}

} // namespace
