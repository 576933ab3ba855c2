// A line discount in the real program: the clerk clicks a line's "Disc %" cell in the selling
// window and picks a percentage from the menu it opens. The line is sold at its price less the
// discount, taxed on what is left, and so it is drawn, posted and journalled.
#include "starter_program.h"

#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/text_rules.h"
#include "orders/add_item_window.h"
#include "orders/order_lines_area.h"
#include "platform/menus.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"

#include <string>

namespace {

using LineDiscount = StarterProgram;

constexpr int kDiscountColumn = 42 + 3; // the order lines' "Disc %"
constexpr int kSubtotalCell = 69, kTaxCell = 70, kTotalCell = 71;
constexpr int kUnitPrice = 3, kExtPrice = 4, kQuantity = 9, kNote = 17; // line fields

// Field k of order line n as the order keeps it, without the blanks of its mask.
std::string line_field(int n, int k) {
    extract(n, g_invoice_array);
    return strip_space(g_array_A[size_t(k)]);
}

TEST_F(LineDiscount, APercentageFromTheLinesMenuIsTakenOffThatLineAlone) {
    start();
    open_drawer();
    new_sale();
    close_entry();
    click_key(3, 2); // Cappuccino 3.20, taxed at 8 %
    passes(2);
    click_key(4, 3); // Blueberry Muffin 2.90, untaxed
    passes(2);
    close_entry();
    ASSERT_EQ(line_field(1, 1), "1004");
    ASSERT_EQ(line_field(2, 1), "2003");

    // The Disc % cell of line 1 and what it shows: nothing before the discount.
    const platform::Rect disc = platform::make_rect(
        g_position_A[1] - g_line_height + 2, cell_at(kDiscountColumn, 1, kSalesOrderLayer) + 2,
        g_position_A[1] - 2, cell_at(kDiscountColumn, 3, kSalesOrderLayer) - 2);
    ASSERT_FALSE(disc.empty()) << "the selling window has a discount column";
    platform::RGBColor paper;
    ASSERT_TRUE(platform::port_pixel(kSellingWindow, disc.left + 1, disc.top + 1, paper));
    EXPECT_EQ(ink(kSellingWindow, disc, paper), 0);

    // 10 % off the Cappuccino: the menu's second entry.
    platform::test_menu_popup_answer(0, 2);
    click_at(kSellingWindow, (disc.left + disc.right) / 2, (disc.top + disc.bottom) / 2);
    passes(3);
    shot("line-discount", kSellingWindow, "starter-");
    EXPECT_EQ(line_field(1, kNote), "10");
    EXPECT_DOUBLE_EQ(text_value(line_field(1, kUnitPrice)), 2.88); // 3.20 - 0.32
    EXPECT_DOUBLE_EQ(text_value(line_field(1, kExtPrice)), 2.88);
    EXPECT_EQ(line_field(2, kNote), "") << "the other line keeps its price";
    EXPECT_DOUBLE_EQ(text_value(line_field(2, kExtPrice)), 2.90);
    EXPECT_GT(ink(kSellingWindow, disc, paper), 0) << "the discount is drawn";
    // 2.88 + 2.90; tax 8 % of 2.88 = 0.2304.
    EXPECT_DOUBLE_EQ(text_value(field_cell(kSubtotalCell, kSalesOrderTab)), 5.78);
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTaxCell, kSalesOrderTab)), 0.23);
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 6.01);

    const int32_t order = g_ordernumber;
    click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);
    platform::test_push_button_answer(2); // the receipt's print dialog: Cancel
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);

    // As posted: the order file's line, and the journal's sell record of it.
    CFIndexClear(kWorkList);
    ASSERT_EQ(open_list(kCompletedOrdersFolder, kWorkList, order_file_name(order, 0)), 0);
    std::string line = CFIndexGet(kWorkList, 1);
    std::vector<std::string> fields{""};
    for (char ch : line)
        if (ch == '\t') fields.emplace_back(); else if (ch != '\r') fields.back() += ch;
    CFIndexClear(kWorkList);
    ASSERT_GT(fields.size(), size_t(kNote));
    EXPECT_EQ(strip_space(fields[kNote - 1]), "10");
    EXPECT_DOUBLE_EQ(text_value(fields[kExtPrice - 1]), 2.88);
    EXPECT_DOUBLE_EQ(text_value(fields[kQuantity - 1]), 1);

    std::string journal_path;
    ASSERT_EQ(folder_file_path(kActiveOrdersFolder, "_session", journal_path), 0);
    ASSERT_EQ(read_dynamic_file(kJournalArray, journal_path), 0);
    int sells = 0;
    for (int32_t row = 1; row <= dyn_last(kJournalArray); ++row) {
        if (journal_field(row, 12) != "10-Sell" || journal_field(row, 1) != "1004") continue;
        ++sells;
        EXPECT_DOUBLE_EQ(text_value(journal_field(row, 4)), 2.88);
        EXPECT_EQ(strip_space(journal_field(row, kNote)), "10");
    }
    reset_journal_store();
    EXPECT_EQ(sells, 1);
}

} // namespace
