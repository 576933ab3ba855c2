// The selling window after a scanned or tapped line is drawn again only where the line changed
// it (the lines, the totals). What that limited redraw leaves on screen must be, pixel for pixel,
// what a whole redraw of the window draws.
#include "starter_program.h"

#include "common/order_lines.h"
#include "orders/add_item_window.h"
#include "orders/order_window_redraw.h"
#include "platform/clock.h"
#include "storage/field_grid.h"

#include <string>

namespace {

// The wall clock stands still: the order's last-change stamp a whole redraw shows is the one
// the limited redraw showed.
class LimitedRedraw : public StarterProgram {
protected:
    void SetUp() override {
        StarterProgram::SetUp();
        platform::test_set_now_1904(platform::now_seconds_1904());
    }
    void TearDown() override {
        platform::test_release_now();
        StarterProgram::TearDown();
    }
};


// The redraw just made was limited, and a whole redraw now changes no pixel of it.
void expect_same_as_whole(const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(last_redraw_limited()) << "the line's redraw drew the whole window";
    platform::set_port_window(kSellingWindow);
    const platform::Rect all = platform::port_rect();
    const int limited = platform::keep_port_area(all);
    ASSERT_NE(limited, 0);
    gWR = 1;
    refreshmain();
    ASSERT_FALSE(last_redraw_limited());
    platform::set_port_window(kSellingWindow);
    EXPECT_TRUE(platform::port_area_equals(limited, all));
    platform::forget_port_area(limited);
}

TEST_F(LimitedRedraw, ScannedAndTappedLinesLeaveWhatAWholeRedrawDraws) {
    start();
    open_drawer();
    new_sale();
    ASSERT_EQ(platform::front_window(), kAddToOrderWindow);

    // The first line files the new order and draws the whole window; the next ones are limited,
    // also once the list is full and scrolls.
    const char* ids[] = {"1001", "1002", "1003", "1005", "1006", "1007", "1008", "2001",
                         "2002", "2003", "2004", "3001", "3002", "4001", "4003"};
    std::string last_total;
    int n = 0;
    for (const char* id : ids) {
        ++n;
        platform::test_start_typist(platform::typed_keys(std::string(id) + "\r", 5, 1));
        while (platform::test_typist_delivered() < platform::test_typist_keys())
            main_loop_pass();
        platform::test_pump_events();
        check_events(); // the pass after the line: its redraw
        ASSERT_EQ(g_next_item_to_add, n + 1) << id;
        EXPECT_NE(field_cell(kTotalCell, kSalesOrderTab), last_total) << id;
        last_total = field_cell(kTotalCell, kSalesOrderTab);
        if (n > 1) expect_same_as_whole(std::string("scan ") + id);
    }
    shot("limited-scans", kSellingWindow, "");

    // A tap on the key "Cappuccino".
    click(kAddToOrderWindow, kCloseEntryButton);
    passes(2);
    ASSERT_EQ(platform::front_window(), kSellingWindow);
    click_key(3, 2);
    passes(1);
    ASSERT_EQ(g_next_item_to_add, n + 2);
    EXPECT_NE(field_cell(kTotalCell, kSalesOrderTab), last_total);
    expect_same_as_whole("tap");
    shot("limited-taps", kSellingWindow, "");
}

} // namespace
