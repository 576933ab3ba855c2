// The order-line table: rows rebuilt from the invoice list for the order, payment and printed
// form tabs.
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/tab_numbers.h"
#include "storage/list_files.h"
#include "support/fixture.h"
#include "support/records.h"

namespace {

class OrderLines : public ::testing::Test {
protected:
    // Only the invoice list and the tab are reset here. g_list_data_A keeps what earlier tests
    // wrote, so each test works on a row number of its own.
    void SetUp() override {
        CFIndexClear(g_invoice_array);
        gAT = kSalesOrderTab;
    }
};

} // namespace

TEST_F(OrderLines, LineRowTakesTheLineAndItsCompanion) {
    CFIndexSet(g_invoice_array, 1,
               line_record({{1, "A100"},
                            {2, "Coffee"},
                            {3, "1.5"},
                            {8, "2"},
                            {9, "2"},
                            {10, "Kim"},
                            {13, "no sugar"},
                            {14, "12/15/26     3849000000"},
                            {17, "Promo"}}));
    std::string companion;
    for (int k = 1; k <= 11; ++k)
        companion += "c" + std::to_string(k) + "\t";
    // The companion entry of a line sits 400 positions after it, so row 1 reads entry 401.
    CFIndexSet(g_invoice_array, 401, companion + "\r");

    // The return value is the quantity from field 9. Field 8 holds the same number here; the tests
    // below use different ones.
    EXPECT_EQ(parse_list_data(1, 0), 2);
    const auto& row = g_list_data_A[1];
    EXPECT_EQ(row[40], "2");
    EXPECT_EQ(row[41], "A100");
    EXPECT_EQ(row[42], "Coffee");
    // Amounts are padded to ten characters with two decimals: 1.5 becomes 1.50, and 2 times 1.50
    // gives the 3.00 in the next cell.
    EXPECT_EQ(row[43], "      1.50");
    EXPECT_EQ(row[44], "      3.00");
    EXPECT_EQ(row[45], "Promo");
    EXPECT_EQ(row[46], " 2");
    EXPECT_EQ(row[47], "Kim");
    EXPECT_EQ(row[48], "no sugar");
    // Of field 14 only the last twelve characters show: the date and three of the five blanks are
    // gone.
    EXPECT_EQ(row[49], "  3849000000");
    // Companion fields land out of order: 11 goes to cell 50, 2 to 7 go to cells 51 to 56, and 8
    // and 10 are joined in cell 57 without 9.
    EXPECT_EQ(row[50], "c11");
    for (int k = 2; k <= 7; ++k)
        EXPECT_EQ(row[size_t(49 + k)], "c" + std::to_string(k));
    EXPECT_EQ(row[57], "c8c10");
    EXPECT_EQ(logical_record_A[1], 1);
}

TEST_F(OrderLines, ZeroPriceAndTaxCodeLeaveTheirCellsEmpty) {
    for (const char* code : {"0", ""}) {
        CFIndexSet(g_invoice_array, 2, line_record({{1, "FREE"}, {3, "0"}, {8, code}, {9, "3"}}));
        EXPECT_EQ(parse_list_data(2, 0), 3);
        EXPECT_EQ(g_list_data_A[2][43], "");
        EXPECT_EQ(g_list_data_A[2][44], "");
        EXPECT_EQ(g_list_data_A[2][46], "");
    }
}

TEST_F(OrderLines, EmptyOrOneCharacterEntryClearsTheRow) {
    for (const char* text : {"", "x"}) {
        for (int c = 40; c <= 60; ++c)
            g_list_data_A[4][size_t(c)] = "old";
        // Cell 39 lies just below the cleared range of 40 to 60 and must survive.
        g_list_data_A[4][39] = "kept";
        logical_record_A[4] = 1;
        CFIndexSet(g_invoice_array, 4, text);
        EXPECT_EQ(parse_list_data(4, 0), 0);
        for (int c = 40; c <= 60; ++c)
            EXPECT_EQ(g_list_data_A[4][size_t(c)], "") << c;
        EXPECT_EQ(g_list_data_A[4][39], "kept");
        EXPECT_EQ(logical_record_A[4], 0);
    }
}

TEST_F(OrderLines, PaymentInALinePositionShowsAsAPaymentRow) {
    // In a payment field 2 is the amount and field 6 follows the word Payment; in an ordinary line
    // field 2 is the description and field 3 the price.
    CFIndexSet(g_invoice_array, 5,
               line_record({{1, "Visa"}, {2, "12.5"}, {6, "XXXX1234"}, {9, "1"}}));
    EXPECT_EQ(parse_list_data(5, 1), 1);
    const auto& row = g_list_data_A[5];
    EXPECT_EQ(row[40], "");
    EXPECT_EQ(row[41], "Visa");
    EXPECT_EQ(row[42], "Payment XXXX1234");
    EXPECT_EQ(row[43], "     12.50");
    EXPECT_EQ(row[44], "");
}

TEST_F(OrderLines, PaymentTabShowsPaymentRecordFields) {
    gAT = kPaymentsTab;
    std::string record;
    for (int k = 1; k <= 16; ++k)
        record += "p" + std::to_string(k) + "\t";
    // On this tab row 3 reads entry 313. Fields 1 to 15 fill cells 40 to 54, and the sixteenth is
    // there to show that cell 55 stays empty.
    CFIndexSet(g_invoice_array, 313, record);
    EXPECT_EQ(parse_list_data(3, 0), 0);
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(g_list_data_A[3][size_t(39 + k)], "p" + std::to_string(k));
    EXPECT_EQ(g_list_data_A[3][55], "");
    EXPECT_EQ(payment_record_A[3], 1);
    EXPECT_EQ(g_next_item_to_add, 4);

    CFIndexSet(g_invoice_array, 313, "");
    parse_list_data(3, 0);
    EXPECT_EQ(payment_record_A[3], 0);
}

TEST_F(OrderLines, PrintedFormTabReadsLinesAndOtherTabsNothing) {
    CFIndexSet(g_invoice_array, 6, line_record({{1, "B"}, {3, "2"}, {9, "4"}}));
    gAT = kDocumentLayoutTab;
    EXPECT_EQ(parse_list_data(6, 0), 4);
    EXPECT_EQ(g_list_data_A[6][44], "      8.00");
    gAT = kItemsTab;
    // A tab that shows no lines must leave the row as it is rather than clear it.
    g_list_data_A[6][41] = "unchanged";
    EXPECT_EQ(parse_list_data(6, 0), 0);
    EXPECT_EQ(g_list_data_A[6][41], "unchanged");
    gAT = kSalesOrderTab;
    EXPECT_EQ(parse_list_data(303, 0), 0);
    EXPECT_EQ(parse_list_data(-1, 0), 0);
}
