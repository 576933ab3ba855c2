// The order's customer picked from the selling window as a clerk picks it: Customer opens the
// contact list for the open order, the clerk finds the contact by its id typed into the search
// and Return, or clicks its row, and Select puts it on that order; the list goes away.
#include "starter_program.h"

#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/open_order.h"
#include "orders/add_item_window.h"
#include "platform/browser.h"
#include "reports/list_windows.h"
#include "reports/report_columns.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"

#include <string>

namespace {

using CustomerPick = StarterProgram;

constexpr int kCustomerControl = 4; // the selling window's "Customer"
constexpr int kSelectButton = 2133; // the contact list's "Select"
constexpr int kPanelIdText = 8101;  // the contact panel's id
constexpr int kCustomerIdField = 1, kCustomerNameField = 2; // of the order
constexpr int kOrderFieldsFirst = 200; // order field k is entry 200 + k of the order file

enum class Find { TypedIdAndReturn, RowClicked };

TEST_F(CustomerPick, TheContactFoundGoesOnTheOpenOrderBySelectAndTheListCloses) {
    start();
    open_drawer();
    new_sale();
    struct Case {
        const char* name;
        bool with_line; // an order with a line, or one just started with none
        Find find;
    } const cases[] = {{"typed, empty order", false, Find::TypedIdAndReturn},
                       {"typed, with a line", true, Find::TypedIdAndReturn},
                       {"row, with a line", true, Find::RowClicked}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) { // each pick on an order of its own
            click_cell(kSellingWindow, 1, kOrderControlsLayer); // New Order
            passes(4);
        }
        first = false;
        close_entry();
        if (c.with_line) {
            click_key(3, 2); // Cappuccino
            passes(2);
            close_entry();
        }
        const int32_t order = g_ordernumber;

        click_cell(kSellingWindow, kCustomerControl, kOrderControlsLayer);
        passes(4);
        ASSERT_EQ(platform::front_window(), kContactListWindow);
        EXPECT_FALSE(platform::control_enabled(kContactListWindow, kSelectButton))
            << "nothing chosen yet";
        if (c.find == Find::TypedIdAndReturn) {
            platform::set_control_text(kContactListWindow, kContactSearchControl, "");
            type_into(kContactListWindow, kContactSearchControl, "C1004");
            platform::test_press_key(kContactListWindow, kReturnKey);
        } else {
            const platform::BrowserRef b = gHIBrowser_A[size_t(kContactListKind)];
            const uint32_t id_column = platform::four_char_value("Col1");
            for (uint32_t item : platform::browser_items(b))
                if (platform::browser_cell_display(b, item, id_column) == "C1004")
                    platform::browser_click_cell(b, item, id_column);
        }
        passes(4);
        shot(std::string("found-") + (c.with_line ? "line-" : "empty-") +
                 (c.find == Find::RowClicked ? "row" : "typed"),
             kContactListWindow, "starter-");
        ASSERT_TRUE(platform::window_visible(kContactListWindow));
        EXPECT_EQ(platform::control_text(kContactListWindow, kPanelIdText), "C1004");
        ASSERT_TRUE(platform::control_enabled(kContactListWindow, kSelectButton))
            << "the contact found can be selected";
        EXPECT_EQ(g_ordernumber, order) << "finding starts no order";

        click(kContactListWindow, kSelectButton);
        passes(4);
        EXPECT_FALSE(platform::window_visible(kContactListWindow)) << "Select closes the list";
        EXPECT_EQ(platform::front_window(), kSellingWindow);
        EXPECT_EQ(g_ordernumber, order) << "the customer goes on the open order";
        EXPECT_EQ(field_cell(kCustomerIdField, kSalesOrderTab), "C1004");
        EXPECT_EQ(field_cell(kCustomerNameField, kSalesOrderTab), "Harbour Sailing Club");
        if (c.with_line) // the line stays, now sold to the customer
            EXPECT_EQ(CFIndexGet(g_invoice_array, 1).rfind("1004\tCappuccino\t", 0), 0u);
        else
            EXPECT_EQ(CFIndexGet(g_invoice_array, 1), "");
        shot(std::string("selected-") + c.name, kSellingWindow, "starter-");

        // As filed: the order's file names its customer.
        CFIndexClear(kWorkList);
        ASSERT_EQ(open_list(kActiveOrdersFolder, kWorkList, order_file_name(order, 0)), 0);
        EXPECT_EQ(CFIndexGet(kWorkList, kOrderFieldsFirst + kCustomerIdField), "C1004");
        CFIndexClear(kWorkList);
    }
}

} // namespace
