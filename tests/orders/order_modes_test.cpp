// Switching between sales and purchase modes: print forms, the order last shown in each mode,
// and an order with unsaved changes filed before the switch.
#include "common/front_window.h"
#include "common/open_order.h"
#include "orders/order_fixture.h"

namespace {

class OrderModes : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        save_contact("_Purchases", {{1, "_Purchases"}});
    }
    // Starts an order in the current mode with one line, unsaved.
    void order_with_line(const std::string& id) {
        open_sale();
        CFIndexSet(g_invoice_array, 1, id + "\tline\t\r");
        g_update_order = 1;
    }
};

} // namespace

TEST_F(OrderModes, PurchasesUseTheirFormAndSalesGetTheirsBack) {
    g_invoice_print_form = 3;
    switch_to_purchasing();
    EXPECT_EQ(gSM, 1);
    EXPECT_EQ(gSMscreen, 1);
    EXPECT_EQ(g_invoice_print_form, 5);
    EXPECT_EQ(gAT, 3);
    switch_to_sales();
    EXPECT_EQ(gSM, 0);
    EXPECT_EQ(gSMscreen, 0);
    EXPECT_EQ(g_invoice_print_form, 3);
}

TEST_F(OrderModes, EachModeReopensItsLastOrderAndChangesAreFiledFirst) {
    order_with_line("SOLD");
    ASSERT_EQ(g_ordernumber, 1);
    switch_to_purchasing();
    // The sale was filed on the way out, unsaved as it was.
    ASSERT_EQ(open_list(20, 0, "Sale-00001"), 0);
    EXPECT_EQ(CFIndexGet(0, 1), "SOLD\tline\t\r");
    // No purchase order yet: the counter's number shows, as an empty order.
    EXPECT_EQ(field_cell(29, 3), "Void");

    order_with_line("BOUGHT");
    ASSERT_EQ(g_sales_order_file, "Buy-00001");
    switch_to_sales();
    EXPECT_TRUE(order_file(20, "Buy-00001"));
    EXPECT_EQ(g_ordernumber, 1);
    EXPECT_EQ(entry(1), "SOLD\tline\t\r");
    EXPECT_EQ(field_cell(29, 3), "Active");

    switch_to_purchasing();
    EXPECT_EQ(entry(1), "BOUGHT\tline\t\r");
    EXPECT_EQ(g_sales_order_file, "Buy-00001");
}
