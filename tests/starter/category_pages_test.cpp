// The demo café's touch keys on the selling window: a category key shows its page, a key of that
// page rings up its item, the starter's "Till" page takes cash, and a right click opens a key's
// menu.
#include "starter_program.h"

#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/tender_state.h"
#include "orders/add_item_window.h"
#include "platform/browser.h"
#include "platform/menus.h"
#include "reports/list_windows.h"
#include "reports/report_columns.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"

namespace {

using CategoryPages = StarterProgram;

constexpr int kSubtotalCell = 69;
constexpr int kStatusField = 29;
constexpr int kVoidLineControl = 7;
constexpr int kBakeryPage = 22;
constexpr int kTillPage = 25;

// The centre of the pad's key in a row and column (from 1).
void key_centre(int row, int column, int& x, int& y) {
    const platform::Point p = StarterProgram::pad_key(row, column);
    x = p.h;
    y = p.v;
}

class TillKeys : public CategoryPages {
protected:
    // A new sale with the selling window in front.
    void selling() {
        start_printing_to_pdf();
        open_drawer();
        new_sale();
        close_entry();
        ASSERT_EQ(platform::front_window(), kSellingWindow);
    }
    void touch(int row, int column) {
        int x = 0, y = 0;
        key_centre(row, column, x, y);
        click_at(kSellingWindow, x, y);
        passes(3);
    }
};

TEST_F(TillKeys, BakeryKeyShowsItsPageAndItsKeysSell) {
    selling();
    int x = 0, y = 0;
    key_centre(1, 3, x, y); // "Bakery"
    click_at(kSellingWindow, x, y);
    passes(2);
    shot("bakery-page", kSellingWindow, "starter-");
    EXPECT_EQ(g_keypad_page, kBakeryPage);
    EXPECT_FALSE(last_pad_grid().extra);

    key_centre(1, 2, x, y); // the page's second key, "Blueberry Muffin"
    click_at(kSellingWindow, x, y);
    passes(2);
    EXPECT_NE(CFIndexGet(g_invoice_array, 1).find("Blueberry Muffin"), std::string::npos)
        << CFIndexGet(g_invoice_array, 1);
    EXPECT_EQ(CFIndexGet(g_invoice_array, 2), "") << "one line";
    EXPECT_DOUBLE_EQ(text_value(field_cell(kSubtotalCell, kSalesOrderTab)), 2.90);
}

// Two coffees; the selling window's Void Line takes the last one off; a 10.00 note on the Till
// page pays and posts.
TEST_F(TillKeys, VoidLineThenCashNotePaysAndPosts) {
    selling();
    touch(3, 2); // "Cappuccino"
    touch(3, 1); // "Espresso"
    ASSERT_NE(CFIndexGet(g_invoice_array, 2), "");
    click_cell(kSellingWindow, kVoidLineControl, kOrderControlsLayer);
    passes(2);
    EXPECT_EQ(CFIndexGet(g_invoice_array, 2), "") << "the Espresso line is voided";
    EXPECT_DOUBLE_EQ(text_value(field_cell(kSubtotalCell, kSalesOrderTab)), 3.20);

    touch(2, 3); // "Till"
    shot("till-page", kSellingWindow, "starter-");
    EXPECT_EQ(g_keypad_page, kTillPage);
    touch(1, 2); // "Cash 10.00": 3.20 and 0.26 of tax
    EXPECT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
    EXPECT_DOUBLE_EQ(g_change_amount, 6.54);
}

// A right click on a touch key opens the key menu; its "Assign TK from Item List" lists the
// items to assign from, not the orders.
TEST_F(TillKeys, RightClickOnAKeyOpensItsMenuAndAssignListsTheItems) {
    selling();
    constexpr int kEditButton = 9017; // the floating toolbar's "Edit": the key menu's edit items
    click(kFloatingToolbarWindow, kEditButton);
    passes(2);
    ASSERT_EQ(gEM, 1);
    int x = 0, y = 0;
    key_centre(1, 2, x, y);
    constexpr int16_t kAssignFromList = 8; // the key menu's "Assign TK from Item List"
    platform::test_menu_popup_answer(0, kAssignFromList);
    platform::test_inject_click(kSellingWindow, x, y, 1, true);
    passes(6);
    EXPECT_EQ(g_assign_keypad, 1) << "the key menu's choice was carried out";
    EXPECT_TRUE(platform::window_visible(kItemListWindow));
    EXPECT_FALSE(platform::window_exists(kOrderListWindow) &&
                 platform::window_visible(kOrderListWindow))
        << "the order list is not what an assignment needs";
    shot("assign-from-item-list", 0, "starter-");
}

// The key chosen for an assignment is framed in red while the item list is up; the item picked
// and the list closed, the frame goes and the key sells the item.
TEST_F(TillKeys, AKeyAssignedFromTheItemListSellsItsItemUnframed) {
    selling();
    constexpr int kEditButton = 9017, kListClose = 1134;
    click(kFloatingToolbarWindow, kEditButton);
    passes(2);
    const int row = 3, column = 2; // "Cappuccino", given the list's first item
    int x = 0, y = 0;
    key_centre(row, column, x, y);
    constexpr int16_t kAssignFromList = 8;
    platform::test_menu_popup_answer(0, kAssignFromList);
    platform::test_inject_click(kSellingWindow, x, y, 1, true);
    passes(6);
    ASSERT_TRUE(platform::window_visible(kItemListWindow));
    const auto red_pixels = [&] {
        int n = 0;
        for (int v = y - 60; v <= y + 60; ++v)
            for (int h = x - 80; h <= x + 80; ++h) {
                platform::RGBColor c;
                if (platform::port_pixel(kSellingWindow, h, v, c) && c.red > 60000 &&
                    c.green < 5000 && c.blue < 5000)
                    ++n;
            }
        return n;
    };
    const platform::BrowserRef list = gHIBrowser_A[kItemListKind];
    const std::vector<uint32_t> rows = platform::browser_items(list);
    ASSERT_FALSE(rows.empty());
    const uint32_t id_column = platform::four_char_value("Col1");
    const std::string id = platform::browser_cell_display(list, rows[0], id_column);
    ASSERT_NE(id, "1004") << "another item than the key had";
    platform::browser_click_cell(list, rows[0], id_column);
    passes(4);
    EXPECT_GT(red_pixels(), 0) << "the key being assigned is framed";
    click(kItemListWindow, kListClose);
    passes(4);
    ASSERT_FALSE(platform::window_visible(kItemListWindow));
    click(kFloatingToolbarWindow, kEditButton); // out of edit mode, as the clerk sells
    passes(2);
    touch(row, column);
    EXPECT_EQ(red_pixels(), 0) << "no frame is left once the list is closed";
    const std::string line = CFIndexGet(g_invoice_array, 1);
    EXPECT_EQ(line.substr(0, line.find('\t')), id) << "the key sells the item picked";
    shot("assigned-key-sells", 0, "starter-");
}

} // namespace
