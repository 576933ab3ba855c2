// Finding an order by a typed or scanned number, and freeing the seats of a posted order.
#include "common/report_state.h"
#include "tender/tender_fixture.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/open_order.h"
#include "common/tender_state.h"
#include "orders/order_lookup.h"
#include "orders/order_numbers.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "tender/card_processing.h"
#include "tender/order_totals.h"
#include "tender/posting.h"

namespace {

// The tests put order files into the active, queued and completed folders, run a search or a
// posting, and check both the current order number and where the files are afterwards.
class OrderLookupTest : public TenderTest {
protected:
    // Files order `number` into a folder, its status given.
    void file_order(int number, int folder, const std::string& status = "Active") {
        open_order(number);
        // The status is set in the grid and in list entry 229 alike, so that the two agree when
        // the list is saved.
        set_field_cell(29, 3, status);
        CFIndexSet(g_invoice_array, 229, status);
        put_line(1, 5.00);
        ASSERT_EQ(save_list(g_invoice_array, order_file_name(number, 0), folder), 0);
        // Emptied so that nothing of this order is left in the list when the test goes on.
        CFIndexClear(g_invoice_array);
    }
    bool in_folder(int number, int folder) {
        std::string path;
        return folder_file_path(folder, order_file_name(number, 0), path) == 0;
    }
};

// Order 43 is filed twice, active and posted, to show which copy wins, and no file exists for 1 or
// 46. Order 44 is searched for after the loop because finding it moves its file.
TEST_F(OrderLookupTest, AScanOrATypedNumberOpensTheOrderWhereverItIs) {
    file_order(42, kActiveOrdersFolder);
    file_order(43, kActiveOrdersFolder);
    file_order(43, kCompletedOrdersFolder, "Posted");
    file_order(44, kQueuedOrdersFolder);
    file_order(45, kCompletedOrdersFolder, "Posted");
    struct Case {
        std::string text;
        int result;
        int32_t number; // the current order afterwards
        int16_t all_posted;
    };
    // Each row starts at order 5, so a 5 afterwards means the current order was left alone: a miss
    // returns -1, while the posted 45 returns 0 and shows itself through g_all_posted. In
    // 99999900042 the last five characters give 42, where six would give 900042.
    const Case cases[] = {
        {"000000000042", 0, 42, 0}, // a receipt's 12 characters: the last six
        {"99999900042", 0, 42, 0},  // 11 characters: the last five
        {"43", 0, 43, 0},           // active before posted
        {"1", -1, 5, 0},
        {"000000000001", -1, 5, 0},
        {"abc", -1, 5, 0},
        {"46", -1, 5, 0},
        {"45", 0, 5, 1}, // posted: the current number stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g_ordernumber = 5;
        g_all_posted = 0;
        EXPECT_EQ(search_order_filename(c.text, 0), c.result);
        EXPECT_EQ(g_ordernumber, c.number);
        EXPECT_EQ(g_all_posted, c.all_posted);
    }
    // A queued order is moved into the current orders: written there, then gone from the queue.
    EXPECT_EQ(search_order_filename("44", 0), 0);
    EXPECT_EQ(g_ordernumber, 44);
    EXPECT_TRUE(in_folder(44, kActiveOrdersFolder));
    EXPECT_FALSE(in_folder(44, kQueuedOrdersFolder));
}

TEST_F(OrderLookupTest, AQueuedOrderHeldAtAnotherStationStaysWhereItIs) {
    file_order(44, kQueuedOrdersFolder);
    std::string path;
    ASSERT_EQ(folder_file_path(kQueuedOrdersFolder, order_file_name(44, 0), path), 0);
    // Locks the queued file itself and holds it until the test ends, as another station would. The
    // search must then fail without moving the file or changing the current order.
    platform::FileLock elsewhere(path);
    ASSERT_TRUE(elsewhere.locked());
    g_ordernumber = 5;
    EXPECT_EQ(search_order_filename("44", 0), -1);
    EXPECT_EQ(asked("in use at another station"), 1);
    EXPECT_EQ(g_ordernumber, 5);
    EXPECT_TRUE(in_folder(44, kQueuedOrdersFolder));
    EXPECT_FALSE(in_folder(44, kActiveOrdersFolder));
}

// Column 9 of the grid holds one seat per row. Seats 3 and 100 carry order 7's name, and 100 tries
// the last row; seat 5 belongs to order 8 and must come through the posting untouched.
TEST_F(OrderLookupTest, PostingAnOrderFreesEverySeatItHoldsUpToSeat100) {
    g_bistal = 1;
    for (int k = 1; k <= 100; ++k)
        set_field_cell(k, 9, "");
    set_field_cell(3, 9, "Sale-00007");
    set_field_cell(5, 9, "Sale-00008");
    set_field_cell(100, 9, "Sale-00007");
    ASSERT_EQ(SaveSeating(9), 0);
    open_order(7);
    put_line(1, 5.00);
    total_the_order();
    g_postorder = 1;
    g_lastpaymenttype = 1;
    post_sale(5.00);
    // Fills the grid with x so that the empty seats expected below must come from the seating read
    // back, not from what memory still held.
    for (int k = 1; k <= 100; ++k)
        set_field_cell(k, 9, "x");
    OpenSeating(9);
    EXPECT_EQ(field_cell(3, 9), "");
    EXPECT_EQ(field_cell(100, 9), "");
    EXPECT_EQ(field_cell(5, 9), "Sale-00008");
    // g_bistal is a global and would otherwise stay on after this test.
    g_bistal = 0;
}

} // namespace
