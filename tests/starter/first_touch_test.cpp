// The first click or touch on the selling window acts at once (a till's touch screen gives no
// second chance): while another window is in front, which it then brings forward, and while the
// desktop reports the program inactive.
#include "starter_program.h"

#include "common/loop_requests.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "orders/add_item_window.h"
#include "storage/field_grid.h"
#include "storage/order_files.h"
#include "support/touch_tap.h"

namespace {

using FirstTouch = StarterProgram;


TEST_F(FirstTouch, ActsWhileAnotherWindowIsInFront) {
    start();
    open_drawer();
    new_sale();
    ASSERT_EQ(platform::front_window(), kAddToOrderWindow) << "the new sale opens Add to Order";

    // A touch on the key "Cappuccino" (3.20, taxed at 8 %) of the selling window behind; the
    // pointer follows the finger.
    const platform::Point cappuccino = pad_key(3, 2);
    platform::test_set_mouse(kSellingWindow, cappuccino.h, cappuccino.v, false);
    touch_tap(kSellingWindow, cappuccino.h, cappuccino.v);
    passes(3);
    EXPECT_EQ(platform::front_window(), kSellingWindow);
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 3.46)
        << "the first touch rang the key up";

    // A click on New Order with the Add to Order window in front again.
    platform::select_window(kAddToOrderWindow);
    passes(1);
    ASSERT_EQ(platform::front_window(), kAddToOrderWindow);
    const int32_t first = g_ordernumber;
    click_cell(kSellingWindow, kNewOrderControl, kOrderControlsLayer);
    passes(4);
    EXPECT_NE(g_ordernumber, first) << "the first click started the next order";
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 0);

    // As the receipt's print dialog goes the desktop reports the program inactive for a moment;
    // the click on New Order that comes then still starts the next order. (The next order has a
    // line first: "Espresso", 2.20 and its tax.)
    const platform::Point espresso = pad_key(3, 1);
    platform::test_set_mouse(kSellingWindow, espresso.h, espresso.v, false);
    touch_tap(kSellingWindow, espresso.h, espresso.v);
    passes(3);
    ASSERT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 2.38);
    const int32_t second = g_ordernumber;
    platform::test_set_application_active(false);
    passes(1);
    ASSERT_EQ(g_program_active, 0);
    click_cell(kSellingWindow, kNewOrderControl, kOrderControlsLayer);
    passes(4);
    EXPECT_NE(g_ordernumber, second) << "the click while reported inactive started an order";
    platform::test_set_application_active(true);
    passes(1);
}

} // namespace
