#include "exchange/tablet_orders.h"

#include "common/array_numbers.h"
#include "common/folder_numbers.h"
#include "common/preference_numbers.h"
#include "exchange/remote_orders.h"
#include "exchange/remote_orders_fixture.h"
#include "platform/geometry.h"
#include "storage/preferences.h"
#include "support/fixture.h"

namespace {

const std::string kFive = "Table 4\r"
                          "Apple, large [APPLE]\t9.99\tx\r"
                          "Tea\t1.50\r"
                          "Scone\t2.25\r"
                          "\t\r"
                          "Jam [NOPE]\t0.80\r"
                          "Water\t1.00";
const std::string kThree = "Table 5\rApple [APPLE]\t1.00\rMuffin\t2.00\rJuice\t3.00\r";

class TabletOrders : public RemoteOrderTest {
protected:
    void SetUp() override {
        RemoteOrderTest::SetUp();
        g_pref_A[kPrefRemoteOrders] = 1;
    }
};

TEST_F(TabletOrders, EachListedFileBecomesOneOrderOnce) {
    serve(200, "a.txt\r\nb.txt\r\n");
    serve(200, kFive);
    serve(200, kThree);
    importDroidOrders();
    const auto orders = active_orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(order_lines(orders[0]), 5);
    EXPECT_EQ(order_lines(orders[1]), 3);
    // A known item by its bracketed id: the item's own description, price and department.
    const std::string first = order_entry(orders[0], 1);
    EXPECT_EQ(record_field(first, 1), "APPLE");
    EXPECT_EQ(record_field(first, 2), "Apple");
    EXPECT_EQ(text_value(record_field(first, 3)), 2.5);
    EXPECT_EQ(record_field(first, 16), "Fruit");
    EXPECT_EQ(record_field(first, 9), "1");
    EXPECT_EQ(count_tabs(first), 19);
    // A line without a known id is a "GM" line of the tablet's text and price, department
    // "Unassigned" (not the line before's).
    const std::string gm = order_entry(orders[0], 2);
    EXPECT_EQ(record_field(gm, 1), "GM");
    EXPECT_EQ(record_field(gm, 2), "Tea");
    EXPECT_EQ(text_value(record_field(gm, 3)), 1.5);
    EXPECT_EQ(record_field(gm, 16), "Unassigned");
    EXPECT_EQ(record_field(order_entry(orders[0], 4), 2), "Jam [NOPE]");
    EXPECT_EQ(order_entry(orders[0], 228), "a.txt");
    EXPECT_EQ(order_entry(orders[1], 228), "b.txt");
    EXPECT_TRUE(remote_order_recorded("a.txt"));
    EXPECT_TRUE(remote_order_recorded("b.txt"));
    // The order files go once their orders are saved.
    EXPECT_FALSE(order_file(kRemoteFolder, "a.txt"));

    // The same list again, and after a restart: nothing new.
    serve(200, "a.txt\rb.txt\r");
    importDroidOrders();
    dyn_empty(kRemoteOrdersArray);
    readRemoteList(kRemoteOrdersFile);
    serve(200, "a.txt\rb.txt\r");
    importDroidOrders();
    EXPECT_EQ(active_orders().size(), 2u);
    EXPECT_EQ(server->requests().size(), 5u); // two lists more, no order file
}

TEST_F(TabletOrders, AFileThatCannotBeFetchedIsTriedAgain) {
    serve(200, "c.txt\r");
    serve(404, "");
    importDroidOrders();
    EXPECT_TRUE(active_orders().empty());
    EXPECT_FALSE(remote_order_recorded("c.txt"));
    serve(200, "c.txt\r");
    serve(200, kThree);
    importDroidOrders();
    EXPECT_EQ(active_orders().size(), 1u);
    EXPECT_TRUE(remote_order_recorded("c.txt"));
}

TEST_F(TabletOrders, TooManyLinesRefuseTheOrderOnce) {
    std::string big = "head\r";
    for (int i = 0; i < 201; ++i)
        big += "Item " + std::to_string(i) + "\t1.00\r";
    serve(200, "big.txt\r");
    serve(200, big);
    importDroidOrders();
    EXPECT_TRUE(active_orders().empty());
    EXPECT_TRUE(remote_order_recorded("big.txt"));
}

// A line of an item not on file takes the tablet's price: a word there would make it worth
// nothing, so the order is refused with its line named. A known item's line keeps its own price.
TEST_F(TabletOrders, APriceInWordsRefusesTheOrderWithItsLine) {
    serve(200, "w.txt\rk.txt\r");
    serve(200, "Table 6\rMuffin\t2.00\r\t\rTea\ttwo\rJuice\t3.00\r");
    serve(200, "Table 7\rApple [APPLE]\ttwo\r");
    importDroidOrders();
    EXPECT_EQ(notice(),
              "The tablet order w.txt has the price \"two\" on line 2, which is no number; it was "
              "not imported");
    EXPECT_TRUE(remote_order_recorded("w.txt"));
    const auto orders = active_orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(order_entry(orders[0], 228), "k.txt");
    EXPECT_EQ(text_value(record_field(order_entry(orders[0], 1), 3)), 2.5);
}

TEST_F(TabletOrders, WebStoreRowsSurviveTheTabletList) {
    uint8_t* e = dyn_element(kRemoteOrdersArray, 0);
    put_fixed_text(e, 256, "XCARTORDER");
    put_fixed_text(e + 256, 256, "U-1 7");
    ASSERT_EQ(writeRemoteList(kRemoteOrdersFile), 0);
    serve(200, "a.txt\rb.txt\rz.txt\r");
    serve(200, kThree);
    serve(200, kThree);
    serve(200, kThree);
    importDroidOrders();
    EXPECT_EQ(remote_order_text(0, 1), "XCARTORDER");
    EXPECT_EQ(remote_order_text(0, 2), "U-1 7");
}

} // namespace
