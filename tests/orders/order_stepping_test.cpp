// Stepping through the order list with the previous and next keys.
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "orders/order_fixture.h"
#include "orders/order_stepping.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "tender/order_totals.h"

namespace {

// Tests drive KeyNextOrder with 1 for the next row and 0 for the previous one, then read the
// globals it leaves behind and the notice window.
class OrderStepping : public OrderTest {
protected:
    // The base set-up comes first. The stepping state, the list array and the count for list 3 are
    // then emptied, so the first listed() call asks for row 1.
    void SetUp() override {
        OrderTest::SetUp();
        reset_order_stepping();
        dyn_empty(kOrderListArray);
        gDBCount_A[3] = 0;
    }
    // Files an order under a name with an invoice number and lists it in the next row.
    void listed(const std::string& name, const std::string& invoice, bool filed = true) {
        // Array 9 is scratch space here. Clearing it keeps entries of the order listed before out
        // of the file saved next.
        CFIndexClear(9);
        CFIndexSet(9, 229, "Active");
        CFIndexSet(9, 230, invoice);
        // With `filed` false the row is listed but no file is saved, which is how a test gets a
        // row whose order is gone. A failed save ends this helper before the row is added, not the
        // calling test.
        if (filed) {
            ASSERT_EQ(save_list(9, name, 20), 0);
        }
        addOrderList(DBCount(3) + 1, name, 9);
    }
    // Reads the text before closing the window and returns an empty string when there is no
    // notice. Since the window is closed, a notice seen once is not found again by a later check.
    std::string notice() {
        std::string text = platform::control_text(kNoticeWindow, 1);
        if (platform::window_exists(kNoticeWindow)) platform::close_window(kNoticeWindow);
        g_windowopen_A[kNoticeWindow] = 0;
        return text;
    }
};

TEST_F(OrderStepping, NoOrdersToDisplay) {
    EXPECT_EQ(KeyNextOrder(1), 0);
    EXPECT_NE(notice().find("No Orders to Display"), std::string::npos);
}

TEST_F(OrderStepping, FromTheFirstRowToTheLastAndNoFurther) {
    listed("Sale-00001", "S1");
    listed("Sale-00002", "S2");
    listed("Sale-00003", "S3");
    gAT = kHomeTab;
    g_lastselected_index = 1;
    // Stepping back from row 1 keeps the selection at 1, yet still opens that order and moves from
    // the home tab to the sales order tab.
    EXPECT_EQ(KeyNextOrder(0), 0);
    EXPECT_NE(notice().find("First Order in List"), std::string::npos);
    EXPECT_EQ(g_lastselected_index, 1);
    EXPECT_EQ(g_ordernumber, 1);
    EXPECT_EQ(gAT, kSalesOrderTab);

    // Two steps go from row 1 to 2 and from 2 to 3. The notice belongs to the third step, which
    // has no row to go to and leaves order 3 open.
    EXPECT_EQ(KeyNextOrder(1), 0);
    EXPECT_EQ(KeyNextOrder(1), 0);
    EXPECT_EQ(g_ordernumber, 3); // stepping onto the last row opens it
    EXPECT_EQ(field_cell(30, 3), "S3");
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(KeyNextOrder(1), 0);
    EXPECT_NE(notice().find("Last Order in List"), std::string::npos);
    EXPECT_EQ(g_ordernumber, 3);
    EXPECT_EQ(g_lastselected_index, 3);
}

TEST_F(OrderStepping, TheNumberIsWhateverFollowsTheDash) {
    // The digits are not of fixed width: Sale-00042 gives 42 and Sale-123456 gives 123456. The
    // mode goes into gSM, which is 1 for the Buy- name.
    struct Case {
        const char* name;
        int16_t mode;
        int32_t number;
    } cases[] = {{"Sale-00042", 0, 42}, {"Sale-123456", 0, 123456}, {"Buy-123456", 1, 123456}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dyn_empty(kOrderListArray);
        gSM = c.mode;
        listed(c.name, "X");
        // With the selection at 0 the next key lands on row 1, the row just listed.
        g_lastselected_index = 0;
        KeyNextOrder(1);
        EXPECT_EQ(g_ordernumber, c.number);
        EXPECT_EQ(g_readordernumber, c.number);
        EXPECT_EQ(g_sales_order_file, c.name);
    }
    gSM = 0;
}

TEST_F(OrderStepping, ARowWhoseOrderWentOpensAsVoid) {
    listed("Sale-00007", "S7", false);
    g_lastselected_index = 0;
    // The call reports failure by a nonzero result, but the number 7 is still taken from the row's
    // name.
    EXPECT_NE(KeyNextOrder(1), 0);
    EXPECT_EQ(g_ordernumber, 7);
    EXPECT_EQ(field_cell(29, 3), "Void");
}

TEST_F(OrderStepping, TheChangedOrderIsFiledFirst) {
    open_sale();
    listed("Sale-00009", "S9");
    // The name is kept now because stepping replaces g_sales_order_file with that of the order
    // opened.
    const std::string left = g_sales_order_file;
    CFIndexSet(g_invoice_array, 1, "APPLE\tApple\t 1\t 1\t\t\t\t\t 1\t\r");
    g_update_order = 1;
    g_lastselected_index = 0;
    KeyNextOrder(1);
    // Array 9 is emptied first so that APPLE can come from nowhere but the saved file.
    CFIndexClear(9);
    ASSERT_EQ(open_list(20, 9, left), 0);
    EXPECT_EQ(record_field(CFIndexGet(9, 1), 1), "APPLE");
}

} // namespace
