// The order tab's field entry: what ending an edit of each order field stores, says and queues,
// which fields refuse to open, and where line prices and the order-type list open.
#include "common/list_state.h"
#include "common/preference_numbers.h"
#include "records/records_fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/tender_state.h"
#include "layout/layout_state.h"
#include "layout/order_line_clicks.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/order_field_entry.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <string>

namespace {

// Drives the order tab's edit handlers directly and checks what they leave in the field grid, the
// customer globals, g_menuNum and the message window. order_edit_done ends an edit,
// order_doubleclick and order_field_never_opens decide whether one may begin, and order_edit_start
// fills an OrderEditStart with the text and rectangle to open. The handlers pass results through
// globals, so the fixture gives these known values and the loops reset what an earlier row could
// have changed. Queued commands are checked by number; the tests do not run them.
constexpr int kMessageWindow = 163;

class OrderFieldEntryTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        gAT = kSalesOrderTab;
        g_orderstatus = 1;
        for (int k = 1; k <= 110; ++k)
            set_field_cell(k, kOrderTable, "");
        set_field_cell(1, kOrderTable, "C1");
        set_field_cell(14, kOrderTable, "5");
        g_customer_discount_level = 5;
        g_customer_tax_level = 0;
        g_itemqty = "1";
        // An empty ID and row 1 differ from what the last edit of the first test must leave, so
        // its closing checks cannot pass on leftover values.
        g_cust_id.clear();
        g_lastselected_index = 1;
        g_array_A[616].clear();
        write_item("SHIRT", {{1, "SHIRT"}, {3, "9.00"}});
        scan();
    }
    std::string field(int k) { return field_cell(k, kOrderTable); }
    // The text is read before the window closes. Closing it and clearing its open flag lets the
    // next row start with no message; otherwise a row expecting "" could find the text of the row
    // before.
    std::string shown_message() {
        const std::string text = platform::control_text(kMessageWindow, 1);
        if (platform::window_exists(kMessageWindow)) platform::close_window(kMessageWindow);
        g_windowopen_A[kMessageWindow] = 0;
        return text;
    }
};

TEST_F(OrderFieldEntryTest, EndingAnOrderEdit) {
    struct Case {
        int field;
        const char* text;
        int pref174;
        const char* stored; // the order field after
        int level;          // the discount level after
        int queued;         // the command queued (0 none)
        const char* said;   // the message shown ("" none)
    };
    // Field 14 accepts up to 100 and raises 0 and 0.5 to 1. Out-of-range text such as 101 stays in
    // the field, but the level keeps its 5 and nothing is queued. With the cents preference on,
    // 1234 becomes 12.34, while 12.5 already has a point and is left alone. Quantity 3 is padded
    // to seven characters, and 0 blanks the field.
    const Case cases[] = {
        {14, "100", 0, "100", 100, 237, ""},
        {14, "101", 0, "101", 5, 0, "Bad Value"},
        {14, "-1", 0, "-1", 5, 0, "Bad Value"},
        {14, "0", 0, "1", 1, 237, ""},
        {14, "0.5", 0, "1", 1, 237, ""},
        {15, "3", 0, "3", 5, 237, ""},
        {68, "1234", 1, " 12.34", 5, 0, ""},
        {68, "12.5", 1, "12.5", 5, 0, ""},
        {96, "anything", 0, "", 5, 0, ""},
        {98, "3", 0, "      3", 5, 605, ""},
        {98, "0", 0, "", 5, 0, ""},
        {29, "Posted", 0, "", 5, 0, ""},
        {1, "C1", 0, "C1", 5, 0, ""},
        {1, "NOBODY", 0, "NOBODY", 5, 234, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        // Field 1 starts as C1, so typing C1 is no change and queues nothing, while NOBODY is a
        // change and queues 234.
        set_field_cell(c.field, kOrderTable, c.field == 1 ? "C1" : "");
        g_customer_discount_level = 5;
        g_pref_A[kPrefPriceInCents] = c.pref174;
        g_menuNum = 0;
        g_update_order = 0;
        order_edit_done(c.field, c.text);
        EXPECT_EQ(field(c.field), c.stored);
        EXPECT_EQ(g_customer_discount_level, c.level);
        EXPECT_EQ(g_menuNum, c.queued);
        EXPECT_EQ(shown_message(), c.said);
        // The order is marked for updating after every row, even where the value was refused or
        // the same customer was typed again.
        EXPECT_EQ(g_update_order, 1);
    }
    // Each of these comes from one row: the tax level from field 15, the quantity from the later
    // of the two field 98 rows, and the customer from the last row.
    EXPECT_EQ(g_customer_tax_level, 3);
    EXPECT_EQ(g_itemqty, "0");
    EXPECT_EQ(g_cust_id, "NOBODY");
    EXPECT_EQ(g_lastselected_index, -1); // an unknown customer is still assigned, as row -1
}

// NOPE matches no item, as the fixture stores only SHIRT. The typed text therefore moves from the
// field to g_array_A[616] for the search that command 608 stands for.
TEST_F(OrderFieldEntryTest, QuickItemEntryFindsTheItemOrSearchesTheList) {
    g_menuNum = 0;
    order_edit_done(97, "NOPE");
    EXPECT_EQ(field(97), "");
    EXPECT_EQ(g_array_A[616], "NOPE");
    EXPECT_EQ(g_menuNum, 608);
    EXPECT_EQ(field(98), "      1"); // the quick quantity shows
}

TEST_F(OrderFieldEntryTest, FieldsThatRefuseToOpen) {
    struct Case {
        int field;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {29, 1, "Cannot change this field"},
        {83, 1, "Cannot change this field"},
        {1, 2, "This is a Completed Order"},
        {97, 2, "This is a Completed Order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        g_orderstatus = int16_t(c.status);
        // Spoken texts accumulate, so without this the count of exactly one below would fail on
        // the second row.
        platform::test_clear_spoken_texts();
        EXPECT_TRUE(order_doubleclick(c.field));
        // The two refusals arrive by different routes: a completed order raises a notice, a locked
        // field uses the message window and is also spoken.
        const std::string said = c.status == 2 ? notice() : shown_message();
        EXPECT_EQ(said, c.said);
        if (c.status == 1) {
            ASSERT_EQ(platform::test_spoken_texts().size(), 1u);
            EXPECT_EQ(platform::test_spoken_texts()[0], " Cannot change this field ");
        }
    }
    g_orderstatus = 1;
    EXPECT_FALSE(order_doubleclick(2)); // an ordinary field opens as an edit
    for (int never : {40, 42, 45, 53, 79, 80})
        EXPECT_TRUE(order_field_never_opens(never)) << never;
    EXPECT_FALSE(order_field_never_opens(44));
}

TEST_F(OrderFieldEntryTest, ALinePriceOpensByItsSizeOnTheSelectedLine) {
    place(43, kSalesOrderTab, 200, 300, 220, 380);
    struct Case {
        const char* price;
        const char* opens;
    };
    for (const Case& c : {Case{"7.5", "7.50"}, Case{"1234.5", "1234.50"}}) {
        CFIndexSet(g_invoice_array, 1, std::string("SHIRT\tShirt\t") + c.price + "\t\r");
        g_repeat_listclick = 1;
        g_lineselected = platform::make_rect(240, 10, 260, 500);
        OrderEditStart start;
        ASSERT_TRUE(order_edit_start(43, start));
        EXPECT_EQ(start.text, c.opens);
        EXPECT_TRUE(start.numeric);
        EXPECT_TRUE(start.own_rect);
        // The vertical edges follow the selected line, whose bottom is 260: 260 - 8 = 252, and the
        // top is 239. The horizontal edges follow the place of field 43, inset by 8 and 6: 300 + 8
        // = 308 and 380 - 6 = 374. The length of the price changes neither.
        EXPECT_EQ(start.rect.bottom, 252);
        EXPECT_EQ(start.rect.top, 260 - 9 - 12);
        EXPECT_EQ(start.rect.left, 308);
        EXPECT_EQ(start.rect.right, 374);
    }
}

TEST_F(OrderFieldEntryTest, TheOrderTypeListOpensOnlyWhenOneIsSetUp) {
    g_list_function = 0;
    OrderEditStart start;
    ASSERT_TRUE(order_edit_start(58, start));
    EXPECT_FALSE(start.list_open);
    EXPECT_EQ(g_list_function, 0);

    g_ordertype_A[1] = "Take-out";
    // A second, fresh OrderEditStart keeps the first call's result from standing in for this one.
    OrderEditStart listed;
    ASSERT_TRUE(order_edit_start(58, listed));
    EXPECT_TRUE(listed.list_open);
    EXPECT_EQ(g_list_function, 4);
    // Globals outlive the test, and this class's own SetUp does not reset these two.
    g_ordertype_A[1].clear();
    g_list_function = 0;
}

} // namespace
