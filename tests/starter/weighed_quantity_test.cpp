// A weighed quantity in the real program: 0.35 of the muffins (2.90 each) rung up in the Add to
// Order window shows as 0.35 in the selling window's Qty column, on the printed receipt and in
// the session's journal report, whose totals row adds it as it is; a whole quantity still shows
// as a whole number.
#include "starter_program.h"

#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/report_state.h"
#include "common/text_rules.h"
#include "orders/add_item_window.h"
#include "orders/order_lines_area.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "reports/list_windows.h"
#include "storage/field_grid.h"
#include "storage/report_rows.h"

#include <string>

namespace {

using WeighedQuantity = StarterProgram;

constexpr int kQuantityColumn = 40; // the order lines' Qty column

TEST_F(WeighedQuantity, ShowsItsDecimalsOnScreenOnTheReceiptAndInTheReport) {
    start_printing_to_pdf();
    open_drawer();
    new_sale();
    ASSERT_EQ(platform::front_window(), kAddToOrderWindow);
    for (const char* quantity : {"2", "0.35"}) {
        add_line("2003", quantity); // Blueberry Muffin, 2.90, untaxed
    }
    click(kAddToOrderWindow, kCloseEntryButton);
    passes(3);
    ASSERT_EQ(platform::front_window(), kSellingWindow);
    // 2 x 2.90, and 0.35 x 2.90 = 1.015, to 1.02.
    ASSERT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 6.82);
    shot("weighed-line", kSellingWindow, "starter-");

    // What the Qty cells of both lines show: the weighed one has more ink than the one digit of
    // the whole one above it. The paper is what the cell of an empty row shows.
    auto qty_cell = [](int r) {
        return platform::make_rect(g_position_A[size_t(r)] - g_line_height + 2,
                                   cell_at(kQuantityColumn, 1, kSalesOrderLayer) + 1,
                                   g_position_A[size_t(r)] - 2,
                                   cell_at(kQuantityColumn, 3, kSalesOrderLayer) - 1);
    };
    const platform::Rect empty = qty_cell(5);
    platform::RGBColor paper;
    ASSERT_TRUE(platform::port_pixel(kSellingWindow, (empty.left + empty.right) / 2,
                                     (empty.top + empty.bottom) / 2, paper));
    const int drawn[2] = {ink(kSellingWindow, qty_cell(1), paper),
                          ink(kSellingWindow, qty_cell(2), paper)};
    EXPECT_GT(drawn[0], 0) << "the whole quantity shows";
    EXPECT_GT(drawn[1], drawn[0]) << "0.35 takes more ink than 2";

    click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);
    platform::test_push_button_answer(1); // the print dialog: Print
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);
    ASSERT_FALSE(platform::test_printed_jobs().empty());
    const std::string receipt = pdf_text(platform::test_printed_jobs().back().path);
    keep_pdf(platform::test_printed_jobs().back().path, "starter-weighed-receipt");
    EXPECT_NE(receipt.find("0.35 Blueberry Muffin"), std::string::npos) << receipt;
    EXPECT_NE(receipt.find("2 Blueberry Muffin"), std::string::npos) << receipt;
    EXPECT_EQ(receipt.find(" 0 Blueberry Muffin"), std::string::npos) << receipt;

    // The session's journal lines: the weighed line's quantity as 0.35, as wide as a whole one.
    ASSERT_TRUE(platform::menu_choose(kCommandMenu, kCommandReportBrowser));
    passes(10);
    platform::test_choose_control_item(kReportBrowserWindow, kReportPopupControl, 1);
    passes(3);
    ASSERT_EQ(g_browser_report, 41);
    std::vector<std::string> quantities;
    for (int32_t row = 1; row <= report_row_count(kReportRowsArray); ++row) {
        const ReportRow r = report_row(kReportRowsArray, row);
        if (r.text[1] == "2003") quantities.push_back(r.text[3]);
    }
    EXPECT_EQ(quantities, (std::vector<std::string>{"      2", "   0.35"}));
    // The totals row adds the quantities as they are: 2 + 0.35.
    std::string total;
    for (int32_t row = 1; row <= report_row_count(kReportRowsArray); ++row)
        if (report_row(kReportRowsArray, row).text[1] == "_ Totals ")
            total = report_row(kReportRowsArray, row).text[3];
    EXPECT_EQ(total, "   2.35");
    shot("weighed-journal", kReportBrowserWindow, "starter-");
}

} // namespace
