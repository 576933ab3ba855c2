// Totals and taxes of the open order.
#include "tender/tender_fixture.h"

#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/tender_state.h"
#include "orders/order_numbers.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/order_totals.h"

namespace {

// Runs total_the_order() on small orders and compares the result in two places: the global totals
// and the texts written to the order's fields. A test sets the tax mode and rates, adds lines with
// put_line(), and totals only after that, because the lines, charges and amount paid are read at
// that moment. The state lives in globals, so tables of cases reopen the order in each pass to
// keep earlier lines out of the sums.
class OrderTotalsTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        open_order();
    }
    // Leaving out rate2 sets the second rate to 0, so a rate from an earlier case cannot leak into
    // a test of one tax.
    void taxes(int mode, double rate1, double rate2 = 0) {
        g_taxinclusive = int16_t(mode);
        g_tax_1 = rate1;
        g_tax_2 = rate2;
    }
    void level(int tax_level) { set_field_cell(15, kOrderTable, std::to_string(tax_level)); }
};

struct LevelCase {
    int level;
    int code;
    double tax1;
    double tax2;
};

// In mode 0 a level 1 customer pays what the line code says: 1 the first tax, 2 the second, 3
// both. Level 2 keeps only the first tax of that choice. Level 3 pays the second tax whatever the
// code, even 0, and levels 0, 4 and 9 pay none.
TEST_F(OrderTotalsTest, CustomerLevelAndLineCodeChooseTheTaxes) {
    const LevelCase cases[] = {
        {1, 0, 0, 0},    {1, 1, 1.00, 0}, {1, 2, 0, 0.50}, {1, 3, 1.00, 0.50}, {2, 0, 0, 0},
        {2, 1, 1.00, 0}, {2, 2, 0, 0},    {2, 3, 1.00, 0}, {3, 0, 0, 0.50},    {3, 1, 0, 0.50},
        {3, 2, 0, 0.50}, {3, 3, 0, 0.50}, {0, 3, 0, 0},    {4, 1, 0, 0},       {9, 3, 0, 0},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " code " + std::to_string(c.code));
        open_order();
        taxes(0, 0.10, 0.05);
        level(c.level);
        put_line(1, 10.00, c.code);
        total_the_order();
        EXPECT_DOUBLE_EQ(g_tax1_total, c.tax1);
        EXPECT_DOUBLE_EQ(g_tax2_total, c.tax2);
        // Level 1 with code 3 gives 10.00 + 1.00 + 0.50 = 11.50, and field 70 then holds both
        // taxes together, 1.50.
        EXPECT_DOUBLE_EQ(g_total_order, round_money(10.00 + c.tax1 + c.tax2));
        EXPECT_EQ(text_value(order_field(70)), round_money(c.tax1 + c.tax2));
    }
}

TEST_F(OrderTotalsTest, EachTaxIsRoundedOnceOnItsSummedBaseHalfToEven) {
    struct Case {
        std::vector<double> lines;
        double tax;
    };
    const Case cases[] = {
        {{1.00, 1.00}, 0.15}, // per line 0.08 + 0.08 would be 0.16
        {{1.00}, 0.08},       // 7.5 hundredths: the even neighbour is 8
        {{6.60}, 0.50},       // 0.495, decided on the decimal value
        {{16.60}, 1.24},      // 1.245 goes down to the even 4
    };
    for (const Case& c : cases) {
        open_order();
        taxes(0, 0.075);
        level(1);
        for (double unit : c.lines)
            put_line(1, unit, 1);
        total_the_order();
        EXPECT_DOUBLE_EQ(g_tax1_total, c.tax) << c.lines.size() << " x " << c.lines[0];
        EXPECT_EQ(order_field(60), format_number(g_dollar, c.tax));
    }
}

// The arguments of put_line() are quantity, unit price, tax code and regular price. Lines that
// save nothing still count in the subtotal, and the return lowers it: 8 + 0 + 4 + 6 - 4 + 1.50 =
// 15.50.
TEST_F(OrderTotalsTest, SavingsCountOnlyLinesSoldBelowTheirRegularPrice) {
    taxes(0, 0);
    put_line(2, 4.00, 0, 5.00);  // saves 2.00
    put_line(0, 4.00, 0, 5.00);  // no quantity
    put_line(1, 4.00, 0, 0);     // no regular price
    put_line(1, 6.00, 0, 5.00);  // sold above it
    put_line(-1, 4.00, 0, 5.00); // a return
    put_line(1, 1.50, 0, 1.75);  // saves 0.25
    total_the_order();
    EXPECT_DOUBLE_EQ(g_savings, 2.25);
    EXPECT_EQ(order_field(64), format_number(g_dollar, 2.25));
    EXPECT_DOUBLE_EQ(g_subtotal_order, 8.00 + 6.00 - 4.00 + 1.50 + 4.00);
}

// Mode 1 takes 110 / 11 = 10.00 out of the price. Mode 2 charges the second tax on the first as
// well: 105.00 x 0.08 = 8.40. Mode 3 finds 107 - 107 / 1.07 = 7.00 inside the price. Mode 4 raises
// the total, yet leaves field 70 at 0.
TEST_F(OrderTotalsTest, TaxModesGiveTheirFigures) {
    struct Case {
        const char* what;
        int mode;
        double rate1, rate2, line;
        int code;
        double tax1, tax2, tax_field, total;
    };
    const Case cases[] = {
        {"one eleventh", 1, 0, 0, 110.00, 1, 10.00, 0, 0, 110.00},
        {"tax on tax", 2, 0.05, 0.08, 100.00, 0, 5.00, 8.40, 13.40, 113.40},
        {"inclusive, never charged twice", 3, 0.07, 0, 107.00, 1, 7.00, 0, 0, 107.00},
        {"added to the total", 4, 0.05, 0, 100.00, 0, 5.00, 0, 0, 105.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_order();
        taxes(c.mode, c.rate1, c.rate2);
        put_line(1, c.line, c.code);
        total_the_order();
        EXPECT_DOUBLE_EQ(g_tax1_total, c.tax1);
        EXPECT_DOUBLE_EQ(g_tax2_total, c.tax2);
        EXPECT_DOUBLE_EQ(text_value(order_field(70)), c.tax_field);
        EXPECT_DOUBLE_EQ(g_total_order, c.total);
        EXPECT_EQ(order_field(71), format_number(g_dollar, c.total));
    }
}

TEST_F(OrderTotalsTest, EleventhsLeaveTheUntaxedLinesOutAndChargesIn) {
    taxes(1, 0);
    put_line(1, 100.00, 1);
    put_line(1, 22.00, 0); // untaxed
    // The charge belongs to the taxed base: without it the tax would be 100 / 11 = 9.09.
    set_field_cell(68, kOrderTable, "10.00");
    total_the_order();
    EXPECT_DOUBLE_EQ(g_total_order, 132.00);
    EXPECT_DOUBLE_EQ(g_tax1_total, 10.00); // (132 - 22) / 11
}

TEST_F(OrderTotalsTest, ChargesPaidAndBalanceAndTheNextFreeSlot) {
    taxes(0, 0.10);
    level(1);
    put_line(1, 10.00, 1, 0, "A", 1);
    // The last argument is the slot. With slots 1 and 3 taken, the next item goes into the gap at
    // 2, not behind the last line.
    put_line(1, 5.00, 1, 0, "=", 3);
    set_field_cell(66, kOrderTable, "1.50");
    set_field_cell(67, kOrderTable, "0.25");
    set_field_cell(68, kOrderTable, "2.00");
    // The amount paid is text with a leading blank, which must still read as 4.
    CFIndexSet(g_invoice_array, 302, " 4");
    total_the_order();
    EXPECT_DOUBLE_EQ(g_tax1_total, 1.50);
    // 15.00 of goods + 1.50 tax + 1.50 + 0.25 + 2.00 of charges = 20.25; less 4 paid leaves 16.25.
    EXPECT_DOUBLE_EQ(g_total_order, 20.25);
    EXPECT_DOUBLE_EQ(g_balance, 16.25);
    EXPECT_EQ(order_field(65), format_number(g_dollar, 16.25));
    EXPECT_EQ(order_field(84), format_number(g_dollar, 16.50));
    EXPECT_EQ(entry(271), format_number(g_dollar, 20.25)); // the stored copy follows
    EXPECT_EQ(g_persons, 1);
    EXPECT_EQ(g_next_item_to_add, 2);
}

TEST_F(OrderTotalsTest, APostedOrderIsNeverRetotalled) {
    taxes(0, 0.10);
    put_line(1, 50.00, 1);
    // With status 2 the stored figures win over the lines: the 50.00 line is ignored, 40.00 and
    // 44.00 are read back, and the balance is worked out as 44 - 30 = 14.
    g_orderstatus = 2;
    set_field_cell(69, kOrderTable, "40.00");
    set_field_cell(70, kOrderTable, "4.00");
    set_field_cell(71, kOrderTable, "44.00");
    set_field_cell(60, kOrderTable, "4.00");
    CFIndexSet(g_invoice_array, 302, " 30");
    total_the_order();
    EXPECT_DOUBLE_EQ(g_subtotal_order, 40.00);
    EXPECT_DOUBLE_EQ(g_total_order, 44.00);
    EXPECT_DOUBLE_EQ(g_balance, 14.00);
    EXPECT_EQ(order_field(65), format_number(g_dollar, 14.00));
}

TEST_F(OrderTotalsTest, AVoidOrderLeavesEverythingAtZero) {
    taxes(0, 0.10);
    put_line(1, 50.00, 1);
    g_orderstatus = 0;
    // A leftover value shows that the total is really cleared and not just left untouched.
    g_total_order = 9;
    total_the_order();
    EXPECT_DOUBLE_EQ(g_total_order, 0);
    EXPECT_DOUBLE_EQ(g_subtotal_order, 0);
    EXPECT_TRUE(order_field(71).empty());
}

TEST_F(OrderTotalsTest, EditingTheChargeRecomputesTotalAndBalance) {
    taxes(0, 0);
    put_line(1, 20.00);
    total_the_order();
    set_field_cell(68, kOrderTable, "3.00");
    CFIndexSet(g_invoice_array, 302, " 5");
    // No second total_the_order() is needed after the charge changes: 20 + 3 = 23, less 5 paid =
    // 18, which is also offered as the amount to pay.
    update_paymentamount();
    EXPECT_DOUBLE_EQ(g_total_order, 23.00);
    EXPECT_DOUBLE_EQ(g_balance, 18.00);
    EXPECT_EQ(payment_field(20), format_number(g_dollar, 18.00));
    EXPECT_EQ(payment_field(18), format_number(g_dollar, 3.00));
    EXPECT_EQ(g_editfieldstring, format_number(g_dollar, 18.00));
}

} // namespace
