// An order cancelled in the middle of a sale: the Edit menu's Delete and Yes take it out of the
// active orders (a copy stays for Restore), the home tab comes back, and the next sale starts
// with one press of New Sale, its pad on the main page.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/folder_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "orders/add_item_window.h"
#include "platform/menus.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/order_files.h"

#include <filesystem>

namespace {


struct CancelledOrder : StarterProgram {
    // One press as a finger gives it: the button is down while the press is handled, then up.
    void press_once(int window, int h, int v) {
        platform::test_forget_presses();
        platform::test_set_mouse(window, h, v, true);
        platform::test_script_pointer(
            {{window, h, v, true}, {window, h, v, true}, {window, h, v, false}});
        platform::test_mouse_down(window, h, v);
        main_loop_pass();
        platform::test_mouse_up(window, h, v);
        passes(4);
        platform::test_script_pointer({}); // the pointer is the harness's again
    }
    bool order_file_in(int folder, int32_t number) {
        std::string path;
        return folder_file_path(folder, order_file_name(number, 0), path) == 0 &&
               std::filesystem::exists(path);
    }
};

TEST_F(CancelledOrder, TheNextSaleStartsWithOnePressOnTheMainPage) {
    start();
    open_drawer();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round == 1) {
            new_sale();
        } else {
            // The press that starts the sale after a cancelled one: New Sale, pressed once.
            ASSERT_EQ(gAT, kHomeTab);
            press_once(kSellingWindow,
                       (cell_at(kNewSaleControl, 1, kHomeTab + kControlLayerOffset) +
                        cell_at(kNewSaleControl, 3, kHomeTab + kControlLayerOffset)) /
                           2,
                       (cell_at(kNewSaleControl, 0, kHomeTab + kControlLayerOffset) +
                        cell_at(kNewSaleControl, 2, kHomeTab + kControlLayerOffset)) /
                           2);
            ASSERT_EQ(gAT, kSalesOrderTab) << "one press started the sale";
        }
        close_entry();
        // The pad is on its main page: its third row's middle key is Cappuccino (3.20 and 8 %).
        click_key(3, 2);
        passes(2);
        EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 3.46);

        // The Coffee key opens its page, whose first row's middle key is Americano (2.60); the
        // order is cancelled with the pad left there, by the menu, its last touch on a key.
        click_key(1, 1);
        passes(2);
        click_key(1, 2);
        passes(2);
        ASSERT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 6.26); // 5.80 and 0.46
        const int32_t number = g_ordernumber;
        ASSERT_TRUE(order_file_in(kActiveOrdersFolder, number));
        platform::test_push_button_answer(1); // "Yes", to " Do you want to Cancel this Order ? "
        ASSERT_TRUE(platform::menu_choose(kEditMenu, kEditDeleteRecord));
        passes(4);
        EXPECT_EQ(gAT, kHomeTab);
        EXPECT_FALSE(order_file_in(kActiveOrdersFolder, number));
        EXPECT_FALSE(order_file_in(kCompletedOrdersFolder, number));
        EXPECT_TRUE(order_file_in(kDeletedFolder, number)) << "kept for Restore";
    }
}

} // namespace
