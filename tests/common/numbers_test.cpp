/*
 * Pins down how amounts, quantities and counters are rounded, written as text and read back. Most
 * tests run a table of inputs through one function. Rounding comes first and is shared by the
 * rest: ties go to the even digit, judged on the decimal value a person would write, not on its
 * binary form. The later tests build on it, from money comparisons and stored totals to the
 * display of whole fields. Amounts also depend on global settings for decimals, mask and region,
 * so tests that change those use a fixture that puts them back.
 */
#include "common/numbers.h"

#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Used for two tables, the masks for display and those for stored totals. The expected text is
// exact, leading blanks included.
struct MaskCase {
    const char* mask;
    double value;
    const char* shown;
};

struct RoundCase {
    double value;
    int decimals;
    double rounded;
};

// The number of decimals, the price mask and the cents preference are globals that other code
// reads. They are reset before and after each test, so a test may change them freely, and so may
// the functions it calls.
class MoneyState : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        g_round_decimals = 2;
        g_dollar = "#######.##";
        g_pref_A[kPrefPriceInCents] = 0;
    }
};

} // namespace

TEST(MaskFormatting, Table) {
    // The mask sets the width: ten characters for "#######.##", so 12.50 gets five blanks in
    // front. A number too wide for it is written out in full behind a blank or a minus sign, so
    // digits are never lost. A 0 in the mask forces a digit, which turns 5 into 005. Only a value
    // that is not a number puts question marks in the digit places.
    const MaskCase cases[] = {
        {"#######.##", 12.5, "     12.50"},
        {"#######.##", -12.5, "    -12.50"},
        {"#.##", 0, "0.00"},
        {"#.##", 0.5, "0.50"},
        {"#.##", 5, "5.00"},
        {"####", 12345, " 12345"}, // too wide: plain text, never "?"
        {"#######.##", 123456789, " 123456789.00"},
        {"#######.##", 10000000, " 10000000.00"},
        {"#######.##", -10000000.005, "-10000000.00"},
        {"###", -123, "-123"}, // no blank left for the sign
        {"####", -123, "-123"},
        {"00#", 5, "005"},
        {"0##", 42, "042"},
        {"#######.##", 2.675, "      2.68"}, // the decimal value, not the binary one
        {"#######.##", 6.60 * 0.075, "      0.50"},
        {"#######.##", 0.125, "      0.12"}, // ties to even
        {"#######.##", 0.375, "      0.38"},
        {"#######.##", -2.675, "     -2.68"},
        {"#######.##", -0.001, "      0.00"}, // no "-0.00"
        {"######.###", 1.0005, "     1.000"},
        {"######.###", 1.0015, "     1.002"},
        {"######.###", -7.25, "    -7.250"},
        {"##########", 1234.5, "      1234"}, // half to even at no decimals
        {"##########", 1235.5, "      1236"},
        {"##########", -99.5, "      -100"},
        {"#######", 0, "      0"},
        {"#######.##", 9999999.994, "9999999.99"},
        {"#######.##", 9999999.995, " 10000000.00"}, // rounding carries into an eighth digit
        {"#.##", std::numeric_limits<double>::quiet_NaN(), "?.??"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_number(c.mask, c.value), c.shown) << c.mask << " of " << c.value;
}

TEST(RoundDecimalPlaces, TiesToEvenOnTheDecimalValue) {
    // A tie goes to the even digit: 1.005 becomes 1.00, 1.2345 becomes 1.234 and 123456.785 ends
    // in .78, while 2.675 goes up to 2.68. The product 6.60 * 0.075 is 0.495 in decimal and so
    // becomes 0.50, whatever its last binary digits are.
    const RoundCase cases[] = {
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {2.5, 0, 2},
        {3.5, 0, 4},
        {2.675, 2, 2.68},
        {1.005, 2, 1.00},
        {6.60 * 0.075, 2, 0.50},
        {-2.675, 2, -2.68},
        {-0.125, 2, -0.12},
        {0.1 + 0.2, 2, 0.30},
        {1.0005, 3, 1.000},
        {1.2345, 3, 1.234},
        {123456.785, 2, 123456.78},
        {0.004, 2, 0},
        {19.999, 2, 20.00},
        {-0.5, 0, 0},
        {1e-12, 2, 0},
    };
    for (const auto& c : cases) {
        double r = RoundDecimalPlaces(c.value, static_cast<int16_t>(c.decimals));
        // The comparison is exact on purpose: a rounded amount must be the very double that the
        // literal gives, or later equality tests would fail. Zero and negative zero compare equal,
        // so the sign of a zero is not checked.
        EXPECT_EQ(r, c.rounded) << c.value << " at " << c.decimals;
    }
    // Rounding is idempotent and leaves amounts that need no rounding alone.
    EXPECT_EQ(RoundDecimalPlaces(RoundDecimalPlaces(2.675, 2), 2), 2.68);
    EXPECT_EQ(RoundDecimalPlaces(1234567.89, 2), 1234567.89);
    // NaN is not equal even to itself, so it needs its own test; it passes through rounding
    // unchanged.
    EXPECT_TRUE(std::isnan(RoundDecimalPlaces(std::nan(""), 2)));
}

TEST_F(MoneyState, ComparisonsAreOnRoundedAmounts) {
    // A plain >= would say that 0.30 does not cover this sum, which is a hair above it. Rounding
    // both sides first makes them the same amount.
    double due = 0.1 + 0.2; // 0.30000000000000004
    EXPECT_TRUE(money_covers(0.30, due));
    EXPECT_TRUE(money_equal(0.30, due));
    EXPECT_TRUE(money_is_zero(due - 0.30));
    EXPECT_TRUE(money_is_zero(0.004));
    // Exactly 0.005 would be a tie and go to the even 0.00. The tiny addition takes it past the
    // tie, to 0.01.
    EXPECT_FALSE(money_is_zero(0.005 + 1e-9));
    EXPECT_FALSE(money_covers(10.00, 10.01));
    EXPECT_EQ(money_compare(1.004, 1.0), 0);
    EXPECT_EQ(money_compare(1.0, 1.01), -1);
    EXPECT_EQ(round_money(6.60 * 0.075), 0.50);
    // The comparisons follow the current number of decimals. With none, 1234.5 is a tie that goes
    // to 1234, and 1234.4 also counts as 1234.
    g_round_decimals = 0;
    EXPECT_EQ(round_money(1234.5), 1234);
    EXPECT_TRUE(money_covers(1234.4, 1234));
    g_round_decimals = 3;
    EXPECT_EQ(round_money(1.0015), 1.002);
}

TEST(TextValue, LeadingNumberOrZero) {
    struct {
        const char* text;
        double value;
    } cases[] = {
        {" 12.99", 12.99}, {"-3", -3},     {"+4", 4},  {"   7 apples", 7}, {"$5.00", 0},
        {"abc", 0},        {"", 0},        {"-", 0},   {".5", 0.5},        {"-.5", -0.5},
        {"12.", 12},       {"1.2.3", 1.2}, {"\t5", 0}, {"0042", 42},       {"1e5", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_value(c.text), c.value) << '"' << c.text << '"';
    // Decimals are cut toward zero, not rounded, so -1.5 gives -1. Values too large stop at the
    // highest int32.
    EXPECT_EQ(text_int("2.9"), 2);
    EXPECT_EQ(text_int("-1.5"), -1);
    EXPECT_EQ(text_int("99999999999"), INT32_MAX);
}

TEST(StoredNumbers, WholeNumbersOutsideTheInt32RangeAreDamaged) {
    struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {" 2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {" 2147483648", false, 0},
        {" 99999999999", false, 0},
        {"-2147483649", false, 0},
        {" 12.9", true, 12},
        {"", true, 0},
        {"99999999999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        // The starting -7 shows whether the output was touched: damaged text must leave it as it
        // was. Unlike text_int, which stops at the limit, an out-of-range number is refused here,
        // while empty text is a valid 0.
        int32_t out = -7;
        EXPECT_EQ(stored_int32(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : -7) << c.text;
    }
}

TEST(StoredNumbers, CountersNeverWrapNorGoNegative) {
    struct {
        const char* text;
        CounterStep step;
        int32_t next;
    } cases[] = {
        {" 41", CounterStep::Ok, 42},
        {" 12.7", CounterStep::Ok, 13},
        {"", CounterStep::Ok, 1},
        {" 2147483646", CounterStep::Ok, INT32_MAX},
        {" 2147483647", CounterStep::Full, 0},
        {" 3000000000", CounterStep::Full, 0},
        {" 99999999999", CounterStep::Full, 0},
        {"-5", CounterStep::Damaged, 0},
    };
    for (const auto& c : cases) {
        // Here the -7 must be overwritten every time: a counter that is full or damaged gives 0
        // and not the old content.
        int32_t next = -7;
        EXPECT_EQ(next_counter_number(c.text, next), c.step) << c.text;
        EXPECT_EQ(next, c.next) << c.text;
    }
}

TEST(StoredNumbers, TotalsTooWideForTheirMaskAreKeptAsPlainText) {
    const MaskCase cases[] = {
        {"#######.##", 12.5, "     12.50"},
        {"#######.##", 9999999.99, "9999999.99"},
        {"#######.##", 10000000, " 10000000.00"},
        {"#######.##", 123456789.125, " 123456789.12"}, // still half to even
        {"#######.##", -1234567.5, "-1234567.50"},      // the mask left no room for the sign
        {"######.###", 1234567.0005, " 1234567.000"},
        {"##########", 12345678901.0, " 12345678901"},
        {"#####", 123456, " 123456"},
    };
    for (const auto& c : cases) {
        std::string text = stored_number(c.mask, c.value);
        EXPECT_EQ(text, c.shown) << c.mask << " of " << c.value;
        // What matters for a stored total is that it reads back as the same amount. Both sides are
        // rounded because the text has already dropped digits: 123456789.125 is stored with .12,
        // and the original rounds to .12 as well.
        EXPECT_EQ(RoundDecimalPlaces(text_value(text), 2), RoundDecimalPlaces(c.value, 2)) << text;
    }
}

TEST(NumberText, PlainForm) {
    // A number that is not negative gets a blank where the minus sign would stand.
    EXPECT_EQ(number_text(12.5), " 12.5");
    EXPECT_EQ(number_text(-3), "-3");
    EXPECT_EQ(number_text(0), " 0");
    EXPECT_EQ(number_text(0.07), " 0.07");
    EXPECT_EQ(number_text(3456789012.0), " 3456789012");
    // Ten significant digits are kept. That is enough for 3456789012 in full, and it makes 0.1 +
    // 0.2 read as 0.3.
    EXPECT_EQ(number_text(1.0 / 3), " 0.3333333333");
    EXPECT_EQ(number_text(0.1 + 0.2), " 0.3");
    EXPECT_EQ(text_value(number_text(-1234.56)), -1234.56);
}

TEST(Quantities, FormatQty) {
    // A whole quantity is seven characters wide; one with a fraction is ten wide and always has
    // three decimals.
    EXPECT_EQ(format_qty(3), "      3");
    EXPECT_EQ(format_qty(1.5), "     1.500");
}

// A shown quantity has the decimals it has, no more than three, in the width of a whole one.
TEST(Quantities, ShownWithTheDecimalsTheyHave) {
    struct Case {
        double quantity;
        const char* shown;
    } const cases[] = {{0.35, "   0.35"}, {2, "      2"},      {1.5, "    1.5"},
                       {-0.35, "  -0.35"}, {0.125, "  0.125"}, {0.0004, "      0"},
                       {2.9996, "      3"}, {1234567.25, "1234567.25"}};
    for (const Case& c : cases) {
        EXPECT_EQ(shown_quantity(c.quantity), c.shown) << c.quantity;
        // Despite its name, whole_number_text keeps fractions and must agree with shown_quantity
        // on every row.
        EXPECT_EQ(whole_number_text(c.quantity), c.shown) << c.quantity;
    }
}

TEST(Rupiah, DotGroups) {
    // Leading blanks are dropped and dots are set every three digits from the right. The minus
    // sign does not count as a digit, so -500 gets no dot.
    EXPECT_EQ(rupiah("   1234567"), "1.234.567");
    EXPECT_EQ(rupiah("999"), "999");
    EXPECT_EQ(rupiah("  -500"), "-500");
    EXPECT_EQ(rupiah("-1234"), "-1.234");
}

TEST_F(MoneyState, ConvertToDollarsWithImpliedPoint) {
    g_pref_A[kPrefPriceInCents] = 1;
    // Digits without a point are read as cents, so 1250 becomes 12.5. The result is left in
    // g_editfieldstring, in the plain form with its leading blank.
    convert_to_dollars("1250");
    EXPECT_EQ(g_editfieldstring, " 12.5");
    // Text that already has a point is kept as typed, down to its last zero.
    EXPECT_EQ(convert_to_dollars("12.50"), 0);
    EXPECT_EQ(g_editfieldstring, "12.50");
    convert_to_dollars("");
    EXPECT_EQ(g_editfieldstring, " 0");
    g_pref_A[kPrefPriceInCents] = 0;
    convert_to_dollars("1250");
    EXPECT_EQ(g_editfieldstring, "1250");
}

namespace {

// Sets up one money, one whole-number and one plain text field in table 1, plus a currency sign.
// FormatNumbers finds the kind of a field in the grid, so the tests only pass the field number.
class FieldDisplay : public MoneyState {
protected:
    void SetUp() override {
        MoneyState::SetUp();
        g_currency = "$";
        g_pref_A[kPrefRegion] = 0;
        g_pref_A[kPrefSuppressZeroAmounts] = 0;
        // The third column of the grid holds the kind: 3 is shown as money, 4 as a whole number,
        // and 0 is left as typed.
        wfield_at(kMoneyField, 3, kTable) = 3;
        wfield_at(kWholeField, 3, kTable) = 4;
        wfield_at(kTextField, 3, kTable) = 0;
    }
    void TearDown() override {
        g_currency.clear();
        g_pref_A[kPrefRegion] = 0;
        g_pref_A[kPrefSuppressZeroAmounts] = 0;
        // The base class goes last and restores the mask and the decimals, which the region tests
        // below change.
        MoneyState::TearDown();
    }
    static constexpr int16_t kTable = 1, kMoneyField = 20, kWholeField = 21, kTextField = 22;
};

} // namespace

TEST_F(FieldDisplay, MoneyFields) {
    // Small amounts stand right behind the currency sign, while larger and negative ones take the
    // full ten characters of the mask.
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "5"), "$5.00");
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "12345"), "$  12345.00");
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "-12.5"), "$    -12.50");
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "9.999"), "$10.00"); // not "?.??"
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "2.675"), "$2.68");
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "0"), "$0.00");
    // The preference blanks zero only; other amounts are shown as before.
    g_pref_A[kPrefSuppressZeroAmounts] = 1; // hide zero prices of items
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "0"), "");
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "1"), "$1.00");
}

TEST_F(FieldDisplay, DotGroupMode) {
    g_pref_A[kPrefRegion] = 8;
    // This region needs a mask without decimals: 9.6 is first rounded to 10, and the dots are set
    // afterwards.
    g_dollar = "##########";
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "1234567"), "$1.234.567");
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "999"), "$999");
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "-500"), "$-500");
    EXPECT_EQ(FormatNumbers(kMoneyField, kTable, "9.6"), "$10");
}

TEST_F(FieldDisplay, SystemCurrencyModeRoundsToWholeAmounts) {
    g_pref_A[kPrefRegion] = 6;
    std::string shown = FormatNumbers(kMoneyField, kTable, "5");
    // The exact text is left open here; only the currency sign in front and the digit 5 are
    // checked.
    EXPECT_EQ(shown.substr(0, 1), "$");
    EXPECT_NE(shown.find('5'), std::string::npos);
    // Formatting in this region also changes shared state. The fixture started with 2 decimals, so
    // the 0 was set by FormatNumbers, and amounts rounded after it are whole ones.
    EXPECT_EQ(g_round_decimals, 0);
}

TEST_F(FieldDisplay, WholeNumberAndOtherFields) {
    // The stored field is filled first because formatting a zero has a second effect: it returns
    // an empty text and also empties the field itself.
    gFD_A[kWholeField][kTable] = "0";
    EXPECT_EQ(FormatNumbers(kWholeField, kTable, "0"), "");
    EXPECT_EQ(gFD_A[kWholeField][kTable], "");
    EXPECT_EQ(FormatNumbers(kWholeField, kTable, "0042"), "42");
    // A plain text field keeps even its outer blanks.
    EXPECT_EQ(FormatNumbers(kTextField, kTable, " as typed "), " as typed ");
}
