// The clerk's next sale: right after a sale is posted, the selling window's "New Order" button
// starts an empty order, and the posted one stays posted.
#include "starter_program.h"

#include "common/numbers.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/session_window.h"
#include "orders/add_item_window.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"

namespace {

using NewOrderAfterPost = StarterProgram;

constexpr int kNewOrderControl = 1; // the selling window's "New Order"
constexpr int kPayControl = 6;      // "Pay"
constexpr int kFiftyControl = 50;   // the payment window's "50.00"
constexpr int kCashControl = 21;    // "Cash"
constexpr int kTotalCell = 71;
constexpr int kStatusField = 29;

TEST_F(NewOrderAfterPost, NewOrderStartsAnEmptyOrder) {
    start_printing_to_pdf();
    open_drawer();
    new_sale();
    if (platform::front_window() == kAddToOrderWindow) click(kAddToOrderWindow, kCloseEntryButton);
    passes(2);
    click_at(kSellingWindow, 1021, 455); // the touch key "Cappuccino"
    passes(2);
    const int32_t posted = g_ordernumber;
    ASSERT_GT(text_value(field_cell(kTotalCell, kSalesOrderTab)), 0);

    click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
    passes(2);
    click_cell(kPaymentsWindow, kFiftyControl, kPaymentsLayer + kControlLayerOffset);
    passes(1);
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);
    ASSERT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
    // The payment window closed with the post, though the Cash click also asked to bring it
    // forward.
    EXPECT_FALSE(platform::window_visible(kPaymentsWindow));
    EXPECT_EQ(platform::front_window(), kSellingWindow);

    click_cell(kSellingWindow, kNewOrderControl, kOrderControlsLayer);
    passes(4);
    shot("new-order-after-post", kSellingWindow, "starter-");
    EXPECT_NE(g_ordernumber, posted);
    EXPECT_NE(field_cell(kStatusField, kSalesOrderTab), "Posted");
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 0);
    EXPECT_EQ(CFIndexGet(g_invoice_array, 1), "") << "no lines";
}

} // namespace
