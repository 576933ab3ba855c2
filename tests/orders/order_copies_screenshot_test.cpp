// Pictures of a split as a person sees it: the selling window with the split-off order, and the
// Edit menu offering to take the pasted lines back out. Saved as PNG files into the folder named
// by LORVIK_SHOT_DIR; without it the windows are still made and drawn, and nothing is saved.
#include "common/lookup.h"
#include "common/open_order.h"
#include "orders/order_window_fixture.h"

#include "common/command_numbers.h"
#include "common/front_window.h"
#include "orders/line_clipboard.h"
#include "orders/order_copies.h"
#include "orders/order_window_redraw.h"
#include "orders/selling_window.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/menu_bar.h"

#include <cstdlib>

using namespace order_window_test;
using platform::make_rect;

namespace {

class SplitPictures : public OrderWindowTest {
protected:
    static void SetUpTestSuite() { menu_init(); }
    void SetUp() override {
        OrderWindowTest::SetUp();
        opened.push_back(1);
        reset_line_clipboard();
    }
    std::string shot_path(const std::string& name) {
        const char* dir = std::getenv("LORVIK_SHOT_DIR");
        return dir && *dir ? std::string(dir) + "/" + name : std::string();
    }
};

TEST_F(SplitPictures, TheSplitOffOrderAndTheUndoItem) {
    platform::test_set_screen_size(0, 0);
    lines_layout(3, 100, 400, 620);
    Look field;
    field.size = 16;
    place(30, 3, make_rect(20, 60, 50, 360), field, "Invoice");
    open_sale();
    const char* names[] = {"Espresso", "Scone", "Latte", "Bagel", "Tea"};
    for (int n = 1; n <= 5; ++n) {
        CFIndexSet(g_invoice_array, n,
                   std::string("ITEM-") + std::to_string(n) + "\t" + names[n - 1] +
                       "\t 2.5\t 2.5\t 2.5\t\t\t\t 1\t\t\t\t\t 3786543210\t\r");
        CFIndexSet(g_invoice_array, 400 + n,
                   "ITEM-" + std::to_string(n) + "\t\t\t\t\t\t\t\t-\t-\t\t\r");
    }
    set_field_cell(30, 3, "S1005");
    CFIndexSet(g_invoice_array, 230, "S1005");
    g_update_order = 1;
    ASSERT_EQ(save_order(g_ordernumber), 0);
    MakeOrderWindow();
    platform::set_window_bounds(1, make_rect(30, 10, 500, 700));
    gAT = kSalesOrderTab;
    g_line_selected_A.fill(0);
    g_line_selected_A[2] = 1;
    g_line_selected_A[4] = 1;
    ASSERT_EQ(splitorder(), 0);
    gAT = kSalesOrderTab;
    print_window(1);
    EXPECT_EQ(field_cell(30, 3), "S1005-1");
    EXPECT_EQ(line_count(), 2);
    // The split-off lines are drawn: the description column holds more ink on the first two
    // rows than on the empty third.
    const int empty_row = ink(make_rect(140, 120, 160, 320));
    EXPECT_GT(ink(make_rect(100, 120, 120, 320)), empty_row);
    EXPECT_GT(ink(make_rect(120, 120, 140, 320)), empty_row);
    EXPECT_EQ(platform::menu_item_title(kEditMenu, kEditUndo), "Remove Pasted Items ");
    EXPECT_TRUE(platform::menu_item_enabled(kEditMenu, kEditUndo));

    const std::string window_png = shot_path("split-order.png");
    const std::string menu_png = shot_path("split-edit-menu.png");
    if (!window_png.empty()) {
        EXPECT_TRUE(platform::test_save_menu_png(kEditMenu, menu_png));
        platform::test_pump_events(50);
        EXPECT_TRUE(platform::test_save_window_png(1, window_png));
    }
}

} // namespace
