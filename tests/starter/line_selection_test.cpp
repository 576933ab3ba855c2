// Changing a line's quantity in the real program: the clerk clicks a line of the selling window
// to select it, and "+" and "-" step that line's quantity (and only that line's), again and again;
// Void Line takes the selected line away.
#include "starter_program.h"

#include "common/field_buffer.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/text_rules.h"
#include "orders/add_item_window.h"
#include "orders/order_lines_area.h"
#include "common/lookup.h"
#include "platform/menus.h"
#include "storage/field_grid.h"

#include <string>

namespace {

using LineSelection = StarterProgram;

constexpr int kPlusControl = 72;     // the selling window's "+"
constexpr int kMinusControl = 73;    // "-"
constexpr int kVoidLineControl = 7;  // "Void Line"
constexpr int kDescriptionColumn = 42;

// The quantity and item id of order line n, as the order keeps them.
std::string line_quantity(int n) {
    extract(n, g_invoice_array);
    return ltrim(rtrim(g_array_A[9]));
}
std::string line_item(int n) {
    extract(n, g_invoice_array);
    return g_array_A[1];
}

TEST_F(LineSelection, PlusAndMinusStepTheClickedLine) {
    start();
    open_drawer();
    new_sale();
    ASSERT_EQ(platform::front_window(), kAddToOrderWindow);
    for (const char* id : {"2003", "2001"}) { // Blueberry Muffin 2.90, then Croissant
        add_line(id);
    }
    click(kAddToOrderWindow, kCloseEntryButton);
    passes(3);
    ASSERT_EQ(platform::front_window(), kSellingWindow);
    ASSERT_EQ(line_item(1), "2003");
    ASSERT_EQ(line_item(2), "2001");
    const double first_total = text_value(field_cell(kTotalCell, kSalesOrderTab));

    // A click on the second line's description, its menu let go without a choice.
    auto click_line = [&](int n) {
        const int x = (cell_at(kDescriptionColumn, 1, kSalesOrderLayer) +
                       cell_at(kDescriptionColumn, 3, kSalesOrderLayer)) / 2;
        const int y = g_position_A[size_t(n)] - g_line_height / 2;
        platform::test_menu_popup_answer(0, 0);
        click_at(kSellingWindow, x, y);
        passes(2);
    };
    click_line(2);
    shot("line-selected", kSellingWindow, "starter-");
    const struct {
        int control;
        const char* quantity;
    } steps[] = {{kPlusControl, "2"}, {kPlusControl, "3"}, {kMinusControl, "2"}};
    for (const auto& step : steps) {
        click_cell(kSellingWindow, step.control, kOrderControlsLayer);
        passes(2);
        EXPECT_EQ(line_quantity(2), step.quantity);
        EXPECT_EQ(line_quantity(1), "1") << "the line not clicked stays as it was";
    }
    EXPECT_GT(text_value(field_cell(kTotalCell, kSalesOrderTab)), first_total);
    shot("line-stepped", kSellingWindow, "starter-");

    click_cell(kSellingWindow, kVoidLineControl, kOrderControlsLayer);
    passes(3);
    EXPECT_EQ(line_item(1), "2003") << "Void Line takes the selected line, not another";
    EXPECT_EQ(CFIndexGet(g_invoice_array, 2), "");
}

} // namespace
