// Shared order line routines: shipping totals, combining with an equal line, copying a line as a
// return, and opening a line for editing.
#include "common/dates.h"
#include "common/open_order.h"
#include "orders/order_fixture.h"

namespace {

// Checks the routines that take a stored line and reuse it. put_line() writes a full line at n and
// its companion record at 400 + n. Combining and opening a line leave their result in the item
// globals, copying writes another line, and shipping changes the order's totals. The stored line
// carries another clerk, invoice and order file than the open order, so a test can tell what was
// copied from what was stamped anew.
class LineRoutines : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        open_sale();
        set_field_cell(30, 3, "S00001");
        g_sales_order_file = "Sale-00001";
    }
    void put_line(int n, const std::string& quantity, const std::string& unit) {
        std::array<std::string, kLineFields + 1> f;
        f[1] = "APPLE";
        f[2] = "Apple";
        f[3] = unit;
        f[4] = number_text(text_value(unit) * text_value(quantity));
        f[5] = "2.50";
        f[7] = "Produce";
        f[8] = "1";
        f[9] = quantity;
        f[10] = "Bob";
        f[12] = "10-Sell";
        f[13] = "SN-77";
        f[14] = " 3000000000";
        f[15] = "S00009";
        f[16] = "Fruit";
        f[17] = "sale";
        f[19] = "Sale-00009";
        CFIndexSet(g_invoice_array, n, join_record(f, kLineFields, {}, 250, "\r"));
        CFIndexSet(g_invoice_array, 400 + n, "APPLE\tcompanion\t\r");
    }
};

} // namespace

TEST_F(LineRoutines, ShippingAddsPerUnitValuesToTheOrder) {
    save_item("SHIP", {{1, "SHIP"}, {88, "1.50"}, {82, "0.20"}});
    load_item("SHIP");
    CFIndexSet(g_invoice_array, 266, "2.00");
    update_shipping("3", "SHIP", 0);
    EXPECT_EQ(field_cell(66, 3), "      6.50");
    EXPECT_EQ(entry(266), "      6.50");
    EXPECT_EQ(entry(288), "      0.60");

    // Taking a line away reads the item's own file.
    load_item("APPLE");
    update_shipping("-1", "SHIP", 1);
    EXPECT_EQ(entry(266), "      5.00");
    // An item whose file cannot be read takes nothing away.
    update_shipping("-1", "GONE", 1);
    EXPECT_EQ(entry(266), "      5.00");
    // On an order without shipping nothing is read or written.
    CFIndexSet(g_invoice_array, 266, "");
    CFIndexSet(g_invoice_array, 288, "0");
    update_shipping("-1", "SHIP", 1);
    EXPECT_EQ(entry(266), "");
}

// 2 on the line and 3 new ones make 5, at the line's price of 4.00, so 20.00. The discount of the
// new item is dropped and its original price and department come from the line, but its typed text
// wins over the line's "SN-77".
TEST_F(LineRoutines, CombiningSumsQuantityAndTakesTheLinesPrice) {
    put_line(1, " 2", " 4");
    // Loads the line's fields first; combine_transaction() is given no line number and works on
    // what was loaded.
    extract2(1, g_invoice_array);
    g_itemqty = "3";
    g_itemdiscount = "10";
    g_useritemdescription = "new text";
    combine_transaction();
    EXPECT_EQ(g_itemqty, "      5");
    EXPECT_EQ(g_itemunitprice, "      4.00");
    EXPECT_EQ(g_itemextprice, "     20.00");
    EXPECT_EQ(g_itemdiscount, "");
    EXPECT_EQ(g_original_price, "2.50");
    EXPECT_EQ(g_department, "Fruit");
    EXPECT_EQ(g_useritemdescription, "new text");
}

// Copying a return as a return turns the sign back: -1 becomes 1 and the code is a plain sale
// again. Without the return flag the quantity and the code are copied as they stand.
TEST_F(LineRoutines, CopiesAsReturnsNegateTheWholeQuantity) {
    struct Case {
        const char* quantity;
        int16_t as_return;
        const char* copied;
        const char* code;
        const char* ext;
    } cases[] = {
        {" 2.5", 1, "    -2.500", "10-Sell [Return]", "    -10.00"}, // 2.5 kg back: -2.5 x 4
        {"-1", 1, "      1", "10-Sell", "      4.00"},
        {" 2.5", 0, " 2.5", "10-Sell", " 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        put_line(1, c.quantity, " 4");
        g_return = c.as_return;
        return_transaction(1, 2);
        std::string copy = entry(2);
        EXPECT_EQ(record_field(copy, kLineQuantity), c.copied);
        EXPECT_EQ(record_field(copy, kLineCode), c.code);
        EXPECT_EQ(record_field(copy, kLineExtPrice), c.ext);
        // The copy belongs to this order, clerk and drawer, and to now.
        EXPECT_EQ(record_field(copy, kLineClerk), "Ann");
        EXPECT_EQ(record_field(copy, kLineDrawer), "Drawer 1");
        EXPECT_EQ(record_field(copy, kLineInvoice), "S00001");
        EXPECT_EQ(record_field(copy, kLineOrderFile), "Sale-00001");
        // Eight characters stand before the seconds in this field and are skipped before the time
        // is read.
        EXPECT_EQ(stamp_of_text(record_field(copy, kLineDateTime).substr(8)),
                  moment(2026, 12, 17, 10, 30));
        EXPECT_EQ(record_field(copy, kLineUserText), "SN-77");
        EXPECT_EQ(copy.substr(copy.size() - 3), "\t\t\r");
        // One tab more than the 20 that put_line() writes, so the copy ends with an extra empty
        // field.
        EXPECT_EQ(count_tabs(copy), 21);
        EXPECT_EQ(entry(402), "APPLE\tcompanion\t\r");
    }
    g_return = 0;
}

TEST_F(LineRoutines, OpeningALineForEditing) {
    put_line(4, " 2", " 4");
    extract_transactiondata(4);
    // The line number is kept so that the edited item can be tied to the line it came from.
    EXPECT_EQ(g_change_record, 4);
    EXPECT_EQ(g_itemid, "APPLE");
    EXPECT_EQ(g_itemdescription, "Apple");
    EXPECT_EQ(g_tax_item_rate, "1");
    EXPECT_EQ(g_useritemdescription, "SN-77");
    EXPECT_EQ(g_department, "Fruit");
    EXPECT_EQ(g_original_price, "2.50");
    EXPECT_EQ(g_array_A[kLineQuantity], " 2"); // prices and quantity stay in the field buffer
}
