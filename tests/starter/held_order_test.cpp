// An order held (Hide Order) while another sale is rung up and paid, then taken up again from
// the order list: the list shows it with the total of all its lines, and it opens, takes one more
// line and is paid under its own number.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "orders/add_item_window.h"
#include "platform/browser.h"
#include "platform/menus.h"
#include "reports/list_windows.h"
#include "reports/report_columns.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kAddItemControl = 3; // the selling window's "Add Item"
constexpr int kCloseListButton = 1603;
constexpr int kCancelAnswer = 2; // the print dialog's Cancel
constexpr int kStatusField = 29;

struct HeldOrder : StarterProgram {
    // Pay and Cash for the amount due; the receipt's print dialog is cancelled.
    void pay_exact() {
        close_entry();
        click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
        passes(2);
        ASSERT_EQ(platform::front_window(), kPaymentsWindow);
        platform::test_push_button_answer(kCancelAnswer);
        click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
        passes(4);
        ASSERT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
    }
};

TEST_F(HeldOrder, IsListedWithItsWholeTotalAndTakenUpAgain) {
    start_printing_to_pdf();
    open_drawer();
    new_sale();
    // Latte (3.40) by its key and Avocado Toast (6.20) scanned, both taxed at 8 %: 9.60 and 0.77.
    close_entry();
    click_key(4, 1); // Latte
    passes(2);
    click_cell(kSellingWindow, kAddItemControl, kOrderControlsLayer);
    passes(3);
    add_line("3003");
    close_entry();
    const int32_t held = g_ordernumber;
    ASSERT_TRUE(platform::menu_choose(kSpecialMenu, kSpecialHideOrder));
    passes(3);
    ASSERT_EQ(gAT, kHomeTab);

    // Another sale meanwhile: Cappuccino, paid.
    new_sale();
    close_entry();
    click_key(3, 2);
    passes(2);
    pay_exact();
    ASSERT_NE(g_ordernumber, held);

    ASSERT_TRUE(platform::menu_choose(kCommandMenu, kCommandListView));
    passes(4);
    ASSERT_EQ(platform::front_window(), kOrderListWindow);
    const platform::BrowserRef list = gHIBrowser_A[size_t(kOrderListKind)];
    const uint32_t invoice_column = platform::four_char_value("C001");
    const uint32_t total_column = platform::four_char_value("C004");
    const uint32_t balance_column = platform::four_char_value("C005");
    char invoice[16];
    std::snprintf(invoice, sizeof invoice, "S%05d", 1000 + held);
    uint32_t row = 0;
    for (uint32_t item : platform::browser_items(list))
        if (platform::browser_cell_display(list, item, invoice_column) == invoice) row = item;
    ASSERT_NE(row, 0u) << invoice << " is listed";
    EXPECT_DOUBLE_EQ(text_value(platform::browser_cell_display(list, row, total_column)), 10.37);
    EXPECT_DOUBLE_EQ(text_value(platform::browser_cell_display(list, row, balance_column)), 10.37);
    shot("held-listed", kOrderListWindow, "starter-");

    platform::browser_click_cell(list, row, invoice_column);
    passes(4);
    click(kOrderListWindow, kCloseListButton);
    passes(3);
    ASSERT_EQ(g_ordernumber, held) << "the row's order is open again";
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 10.37);
    click_key(4, 3); // Blueberry Muffin, 2.90, untaxed
    passes(2);
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 13.27);
    pay_exact();

    CFIndexClear(kWorkList);
    ASSERT_EQ(open_list(kCompletedOrdersFolder, kWorkList, order_file_name(held, 0)), 0);
    const char* ids[] = {"1005", "3003", "2003", ""};
    for (int line = 1; line <= 4; ++line)
        EXPECT_EQ(CFIndexGet(kWorkList, line).substr(0, 4), ids[line - 1]) << "line " << line;
    CFIndexClear(kWorkList);
}

} // namespace
