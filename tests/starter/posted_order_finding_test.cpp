// A posted sale is found again: the order list's search opens it by its number, read-only as
// posted orders are, and the "All Orders" report lists it beside the open orders.
#include "starter_program.h"

#include "common/numbers.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/toolbar_helpers.h"
#include "orders/add_item_window.h"
#include "platform/browser.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "platform/toolbar.h"
#include "reports/list_windows.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr int kStatusField = 29;
constexpr int kCancelAnswer = 2; // the receipt's print dialog: Cancel
constexpr int kListButton = 9008;  // the floating toolbar's "List"
constexpr int kSearchButton = 1602; // the order list's "Search"

class PostedOrderFinding : public StarterProgram {
protected:

    // A Cappuccino (3.46) sold and paid in cash: the posted order's number.
    int32_t post_a_sale() {
        close_entry();
        click_key(3, 2); // the touch key "Cappuccino"
        passes(2);
        close_entry();
        EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 3.46);
        click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
        passes(2);
        EXPECT_EQ(platform::front_window(), kPaymentsWindow);
        click_cell(kPaymentsWindow, kFiftyControl, kPaymentsLayer + kControlLayerOffset);
        passes(1);
        platform::test_push_button_answer(kCancelAnswer);
        click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
        passes(4);
        EXPECT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
        return g_ordernumber;
    }

    static int position(platform::ToolbarRef toolbar, const std::string& id) {
        const auto ids = platform::toolbar_item_identifiers(toolbar);
        for (size_t k = 0; k < ids.size(); ++k)
            if (ids[k] == id) return int(k);
        return -1;
    }

    // The floating toolbar's "List", then a text typed into the list's search and "Search".
    void search_order_list(const std::string& text) {
        click(kFloatingToolbarWindow, kListButton);
        passes(4);
        ASSERT_EQ(platform::front_window(), kOrderListWindow);
        platform::set_control_text(kOrderListWindow, kOrderSearchControl, "");
        type_into(kOrderListWindow, kOrderSearchControl, text);
        click(kOrderListWindow, kSearchButton);
        passes(4);
    }

    static std::string file_text(int folder, const std::string& name) {
        std::string path;
        if (folder_file_path(folder, name, path) != 0) return {};
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(PostedOrderFinding, TheOrderListSearchOpensAPostedOrderByItsNumber) {
    start_printing_to_pdf();
    open_drawer();
    new_sale();
    const int32_t posted = post_a_sale();
    const std::string name = order_file_name(posted, 0);
    const std::string stored = file_text(kCompletedOrdersFolder, name);
    ASSERT_FALSE(stored.empty()) << name << " is filed with the posted orders";

    // The next sale is under way when the clerk looks the posted one up.
    click_cell(kSellingWindow, kNewOrderControl, kOrderControlsLayer);
    passes(4);
    close_entry();
    const int32_t next = g_ordernumber;
    ASSERT_NE(next, posted);

    search_order_list(std::to_string(posted));
    EXPECT_EQ(platform::front_window(), kSellingWindow);
    EXPECT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 3.46);
    shot("posted-order-found", kSellingWindow, "starter-");
    // Read-only: Pay takes no payment and the posted file stays as it was filed.
    click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
    passes(3);
    EXPECT_NE(platform::front_window(), kPaymentsWindow);
    EXPECT_EQ(file_text(kCompletedOrdersFolder, name), stored);

    // Its file name finds it too; a number that names no order is not found and opens nothing.
    search_order_list(name);
    EXPECT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
    search_order_list(std::to_string(posted + 500));
    EXPECT_EQ(platform::front_window(), kOrderListWindow);
}

TEST_F(PostedOrderFinding, AllOrdersListsThePostedOrdersOfTheRange) {
    start_printing_to_pdf();
    open_drawer();
    new_sale();
    post_a_sale();
    click_cell(kSellingWindow, kNewOrderControl, kOrderControlsLayer);
    passes(4);
    close_entry();
    click_key(3, 2); // an open order beside the posted one
    passes(2);
    close_entry();

    ASSERT_TRUE(platform::menu_choose(kCommandMenu, kCommandReportBrowser));
    passes(10);
    ASSERT_TRUE(platform::window_visible(kReportBrowserWindow));
    // "View", Orders; then "All Orders" from the report pop-up, for each range.
    const platform::ToolbarRef bar = ToolbarGetRef(9);
    platform::toolbar_choose_menu_item(
        platform::toolbar_item_view(bar, position(bar, "BevelButton")), 4);
    passes(4);
    struct Range {
        int item;
        const char* name;
    } const ranges[] = {{1, "Current Session"}, {3, "Today"}};
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.name);
        platform::test_choose_control_item(kReportBrowserWindow, kDateRangeControl, range.item);
        passes(3);
        platform::test_choose_control_item(kReportBrowserWindow, kReportPopupControl, 1);
        passes(4);
        EXPECT_EQ(g_browser_report, 61);
        // The two orders' rows (the blank and totals rows after them name no status).
        std::vector<std::string> statuses;
        const platform::BrowserRef b = gHIBrowser_A[kReportBrowserHandle];
        for (uint32_t item : platform::browser_items(b))
            for (int c = 1; c <= 12; ++c)
                for (const char* status : {"Posted", "Active"})
                    if (report_browser_text(item, c) == status) statuses.push_back(status);
        std::sort(statuses.begin(), statuses.end());
        EXPECT_EQ(statuses, (std::vector<std::string>{"Active", "Posted"}));
        shot(std::string("all-orders-") + range.name, kReportBrowserWindow, "starter-");
    }
}

} // namespace
