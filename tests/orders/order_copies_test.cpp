// Duplicates, credit memos and splits: the new order's lines, invoice number and status, and
// what stays with the source.
#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "orders/line_clipboard.h"
#include "orders/order_copies.h"
#include "orders/order_fixture.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "shell/menu_bar.h"

namespace {

// Checks orders made from another order: duplicates, credit memos and splits. source() fills and
// files an order, and the call under test then leaves the new order open in its place. The tests
// look at the open order through the globals and at either order on file through saved().
// Splitting cuts the selected lines from the source and puts them into the new order, so the tests
// also check that no line is lost when it cannot finish.
class OrderCopies : public OrderTest {
protected:
    static void SetUpTestSuite() { menu_init(); }
    void SetUp() override {
        OrderTest::SetUp();
        reset_line_clipboard();
        g_restore_record = 0;
        g_line_selected_A.fill(0);
        open_sale();
    }
    // Lines L1..Ln with quantity 2 at 3.00, the invoice number, filed.
    void source(int lines, const std::string& invoice, const char* status = "Active") {
        // Each line is 2 x 3 = 6, with its companion record at 400 + n.
        for (int n = 1; n <= lines; ++n) {
            std::string id = "L" + std::to_string(n);
            CFIndexSet(g_invoice_array, n,
                       id + "\tLine " + std::to_string(n) + "\t3\t6\t3\t\t\t\t2\t\r");
            CFIndexSet(g_invoice_array, 400 + n, id + "\t\r");
        }
        set_field(30, invoice);
        set_field(29, status);
        // The number must agree with the status text: a posted order is filed in folder 18, an
        // active one in folder 20.
        g_orderstatus = std::string(status) == "Posted" ? 2 : 1;
        g_update_order = 1;
        ASSERT_EQ(save_order(g_ordernumber), 0);
    }
    // A header field is held twice, in its table cell and in entry 200 + k of the order, and both
    // must agree.
    void set_field(int k, const std::string& text) {
        set_field_cell(k, 3, text);
        CFIndexSet(g_invoice_array, 200 + k, text);
    }
    // The notice shown, closed so that the next one shows too.
    std::string notice() {
        std::string text = platform::control_text(kNoticeWindow, 1);
        if (platform::window_exists(kNoticeWindow)) platform::close_window(kNoticeWindow);
        g_windowopen_A[kNoticeWindow] = 0;
        return text;
    }
    // Reads through list 9, emptied first so that no earlier order shows through. A file that
    // cannot be opened gives "(missing)", which cannot be mistaken for an empty entry.
    std::string saved(int folder, int32_t number, int k) {
        CFIndexClear(9);
        if (open_list(folder, 9, order_file_name(number, 0)) != 0) return "(missing)";
        return CFIndexGet(9, k);
    }
    void select(std::initializer_list<int> lines) {
        g_line_selected_A.fill(0);
        for (int n : lines)
            g_line_selected_A[size_t(n)] = 1;
    }
};

// The base ends at the first hyphen, so "A-B-7" gives "A". A suffix that is a plain number is
// counted up, 999 to 1000 without a fixed width; other suffixes, such as "CM", start again at 1.
TEST(DerivedInvoiceNumbers, BaseAndRunningNumber) {
    struct Case {
        const char* source;
        const char* duplicate;
    } cases[] = {{"S1005", "S1005-1"},        {"S1005-1", "S1005-2"}, {"S1005-CM", "S1005-1"},
                 {"S1005-999", "S1005-1000"}, {"A-B-7", "A-1"},       {"", "-1"}};
    for (const Case& c : cases)
        EXPECT_EQ(duplicate_invoice(c.source), c.duplicate) << c.source;
    EXPECT_EQ(invoice_base("S1005-2"), "S1005");
}

TEST_F(OrderCopies, DuplicateThenDuplicateOfTheCopy) {
    source(3, "S7");
    const int32_t first = g_ordernumber;
    ASSERT_EQ(duplicate_order_record(), 0);
    const int32_t copy = g_ordernumber;
    ASSERT_NE(copy, first);
    EXPECT_EQ(field_cell(30, 3), "S7-1");
    EXPECT_EQ(entry(230), "S7-1");
    EXPECT_EQ(field_cell(29, 3), "Active");
    EXPECT_EQ(g_orderstatus, 1);
    EXPECT_EQ(line_count(), 3);
    EXPECT_EQ(line_field(2, 19), g_sales_order_file);
    EXPECT_EQ(line_field(2, 15), "S7-1");
    EXPECT_EQ(line_field(2, 9), "2");
    EXPECT_EQ(saved(20, copy, 230), "S7-1"); // filed
    EXPECT_EQ(saved(20, first, 230), "S7");  // the source as it was
    EXPECT_EQ(g_return_order, 0);

    // The copy is open now, so its suffix is counted on to S7-2 instead of gaining a second one.
    ASSERT_EQ(duplicate_order_record(), 0);
    EXPECT_EQ(field_cell(30, 3), "S7-2");
}

TEST_F(OrderCopies, CreditMemoTurnsEveryLineIntoAReturnAndDropsTheSuffix) {
    source(2, "S7-3");
    CFIndexSet(g_invoice_array, 302, "12.00"); // paid on the source: not on the memo
    // Filed again so that the payment is part of the source on disk too.
    g_update_order = 1;
    ASSERT_EQ(save_order(g_ordernumber), 0);
    // This flag makes the duplicate a credit memo: quantity 2 turns into -2, and -2 x 3 gives -6.
    g_return = 1;
    ASSERT_EQ(duplicate_order_record(), 0);
    g_return = 0;
    EXPECT_EQ(field_cell(30, 3), "S7-CM");
    EXPECT_EQ(text_value(line_field(1, 9)), -2);
    EXPECT_EQ(line_field(1, 12), "10-Sell [Return]");
    EXPECT_EQ(text_value(line_field(1, 4)), -6);
    EXPECT_EQ(entry(302), "");
}

TEST_F(OrderCopies, APostedSourceIsReadFromTheCompletedOrders) {
    source(2, "S9", "Posted");
    const int32_t first = g_ordernumber;
    // Makes sure the source really lies among the completed orders; otherwise the test would prove
    // nothing.
    ASSERT_TRUE(order_file(18, order_file_name(first, 0)));
    ASSERT_EQ(duplicate_order_record(), 0);
    EXPECT_EQ(field_cell(30, 3), "S9-1");
    EXPECT_EQ(field_cell(29, 3), "Active");
    EXPECT_EQ(line_count(), 2);
    EXPECT_EQ(saved(20, g_ordernumber, 229), "Active");
}

TEST_F(OrderCopies, SplittingTwoOfFiveTwice) {
    source(5, "S7");
    const int32_t first = g_ordernumber;
    select({2, 4});
    ASSERT_EQ(splitorder(), 0);
    const int32_t split = g_ordernumber;
    ASSERT_NE(split, first);
    EXPECT_EQ(line_count(), 2);
    EXPECT_EQ(line_field(1, 1), "L2");
    EXPECT_EQ(line_field(2, 1), "L4");
    EXPECT_EQ(line_field(1, 19), g_sales_order_file);
    EXPECT_EQ(field_cell(30, 3), "S7-1");
    // Entry 361 counts the splits, and both the new order and the source carry the count.
    EXPECT_EQ(text_int(entry(361)), 1);
    EXPECT_EQ(saved(20, split, 230), "S7-1");
    EXPECT_EQ(text_int(saved(20, first, 361)), 1);
    // The lines left behind close up: L3 moves to 2 and L5 to 3, which leaves entry 4 empty.
    EXPECT_EQ(saved(20, first, 4), ""); // the source keeps L1, L3, L5
    EXPECT_EQ(record_field(saved(20, first, 2), 1), "L3");
    EXPECT_EQ(record_field(saved(20, first, 3), 1), "L5");

    // The split-off order is the open one after a split, so the source is loaded again before its
    // second split, which must be numbered S7-2.
    ASSERT_EQ(open_order(20, first), 0);
    g_ordernumber = first;
    g_orderstatus = 1;
    select({1});
    ASSERT_EQ(splitorder(), 0);
    EXPECT_EQ(field_cell(30, 3), "S7-2");
    EXPECT_EQ(text_int(saved(20, first, 361)), 2);
}

TEST_F(OrderCopies, NothingOrEverythingSelectedSplitsNothing) {
    source(3, "S7");
    const int32_t first = g_ordernumber;
    select({});
    splitorder();
    EXPECT_EQ(notice(), "\rNo items are selected");
    // Selecting all the lines would leave the source empty, so this is refused as well.
    select({1, 2, 3});
    splitorder();
    EXPECT_NE(notice().find("Cannot Split Items"), std::string::npos);
    EXPECT_EQ(g_ordernumber, first);
    EXPECT_EQ(line_count(), 3);
}

TEST_F(OrderCopies, NoSplitWithoutTheCut) {
    source(3, "S7");
    const int32_t first = g_ordernumber;
    // Leftover lines from another order sit among the cut lines. When the cut does nothing, they
    // must not be pasted into a new order.
    g_lineitem_A[1] = "STALE\tfrom another order\t1\t1\t\t\t\t\t1\t\r";
    gAT = kHomeTab; // the cut acts only on the order tab
    select({1});
    splitorder();
    EXPECT_EQ(g_ordernumber, first);
    EXPECT_EQ(line_count(), 3);
}

TEST_F(OrderCopies, WithoutANewNumberTheCutLinesGoBack) {
    source(3, "S7");
    const int32_t first = g_ordernumber;
    CFIndexClear(9);
    // The last order number is set to the largest signed 32-bit value, so there is no next one.
    // The split fails after the line was cut, and L2 must return to its place both in the open
    // order and on file.
    CFIndexSet(9, 1, " 2147483647");
    ASSERT_EQ(save_list(9, "DB Orders", 27), 0);
    select({2});
    splitorder();
    EXPECT_EQ(g_ordernumber, first);
    EXPECT_EQ(line_count(), 3);
    EXPECT_EQ(line_field(2, 1), "L2");
    EXPECT_EQ(record_field(saved(20, first, 2), 1), "L2");
    // A split that failed is not counted.
    EXPECT_EQ(text_int(saved(20, first, 361)), 0);
}

} // namespace
