// Report rows: the compact store and its one accessor, the two row builders with their formats
// and per-report rules, and the exact column totals.
#include "reports_fixture.h"

#include "common/dates.h"
#include "common/money_sum.h"
#include "common/numbers.h"
#include "common/report_numbers.h"
#include "common/report_state.h"
#include "reports/report_rows.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <cstring>
#include <random>

namespace {

// Short names for the three tables the search tests move rows between: the rows on screen, the
// rows a search found, and the unfiltered copy.
constexpr int kRows = kReportRowsArray, kFound = kFoundRowsArray, kCopy = kUnfilteredRowsArray;

// Drives the row builders without a report window. Each test sets the column map, formats and
// totals in globals, puts one source record in place with record() or grid(), runs a builder and
// reads the result through cell().
class ReportRows : public ReportsTest {
protected:
    // The globals outlive a test, so the column map, formats, total flags and totals are reset
    // here, after the base fixture has done its own set-up.
    void SetUp() override {
        ReportsTest::SetUp();
        clear_report_totals();
        g_dbarray_A = {};
        g_dbformat_A = {};
        g_dbtotal_column_A = {};
        for (int c = 1; c <= 12; ++c)
            g_dbarray_A[size_t(c)] = int16_t(c);
    }
    // Columns c get formats[c - 1]; column c shows field c.
    static void columns(std::initializer_list<int16_t> formats) {
        // Formats are counted from column 1; slot 0 is left alone, and so are columns past the end
        // of the list, which keep their earlier format.
        int c = 1;
        for (int16_t f : formats)
            g_dbformat_A[size_t(c++)] = f;
    }
    // Loads record buffer 4, the source update_browser_from_file reads. Clearing first means a
    // field not listed reads as empty and not as a leftover of the previous record.
    static void record(std::initializer_list<std::pair<int, std::string>> fields) {
        CFIndexClear(4);
        for (const auto& [k, v] : fields)
            CFIndexSet(4, k, v);
    }
    // Fills one table's fields in the grid that update_browser reads. The grid is indexed field
    // first, table second, so emptying a table takes a pass over the fields.
    static void grid(int table, std::initializer_list<std::pair<int, std::string>> fields) {
        for (auto& f : gFD_A)
            f[size_t(table)].clear();
        for (const auto& [k, v] : fields)
            gFD_A[size_t(k)][size_t(table)] = v;
    }
    static std::string cell(int row, int column) { return report_text(kRows, row, column); }
};

TEST_F(ReportRows, StoreKeepsRowZeroGapsAndTheStoredForm) {
    ReportRow r;
    r.text[1] = "ID-1";
    // Longer than a stored text can be: its length goes in one byte, so 255 of the 300 characters
    // are kept.
    r.text[12] = std::string(300, 'x');
    r.text[13] = " 7";
    r.reference = "Record File";
    r.number = -42;
    put_report_row(kRows, 3, r);
    // Row 0 can be written and read but is not counted, so the count below stays 3.
    set_report_text(kRows, 0, 2, "row zero");
    EXPECT_EQ(report_row_count(kRows), 3);
    EXPECT_EQ(report_text(kRows, 0, 2), "row zero");
    EXPECT_EQ(report_text(kRows, 2, 1), ""); // a gap reads as an empty row
    EXPECT_EQ(report_row_number(kRows, 2), 0);
    EXPECT_EQ(report_text(kRows, 3, 12).size(), 255u);
    EXPECT_EQ(report_reference(kRows, 3), "Record File");
    EXPECT_EQ(report_text(kRows, 3, 14), "");
    EXPECT_EQ(report_text(kRows, 4, 1), "");

    const std::string bytes = report_row_bytes(kRows, 3);
    // The layout is thirteen texts of 256 bytes, a length byte and up to 255 characters each, then
    // 80 bytes for the reference and 4 for the number: 3328 + 80 + 4 = 3412. Text n starts at (n -
    // 1) * 256, which is where the offsets below come from.
    ASSERT_EQ(bytes.size(), 3412u);
    EXPECT_EQ(uint8_t(bytes[0]), 4);
    EXPECT_EQ(bytes.substr(1, 4), "ID-1");
    EXPECT_EQ(uint8_t(bytes[11 * 256]), 255);
    EXPECT_EQ(uint8_t(bytes[12 * 256]), 2);
    EXPECT_EQ(bytes.substr(13 * 256 + 1, 11), "Record File");
    int32_t number = 0;
    // Copied out because the buffer is plain characters; reading it through an int32_t pointer
    // would break the aliasing rules.
    std::memcpy(&number, bytes.data() + 3408, 4);
    EXPECT_EQ(number, -42);

    // The stored form reads back as the same row, into any table.
    put_report_row_stored_form(kCopy, 1, reinterpret_cast<const uint8_t*>(bytes.data()));
    EXPECT_EQ(report_row_bytes(kCopy, 1), bytes);
}

TEST_F(ReportRows, SearchAndRestoreShareRowsUntilOneIsWritten) {
    for (int r = 1; r <= 5; ++r)
        set_report_text(kRows, r, 1, "row " + std::to_string(r));
    share_report_rows(kRows, kCopy); // the unfiltered copy
    // Arguments run from table and row to table and row, so report rows 2 and 4 become found rows
    // 1 and 2.
    share_report_row(kRows, 2, kFound, 1);
    share_report_row(kRows, 4, kFound, 2);
    // The found rows take the report rows' place.
    empty_report_rows(kRows);
    share_report_rows(kFound, kRows);
    EXPECT_EQ(report_row_count(kRows), 2);
    EXPECT_EQ(cell(2, 1), "row 4");
    // Writing a shared row changes only the table written.
    set_report_text(kRows, 2, 1, "changed");
    // Report row 2, found row 2 and unfiltered row 4 were one shared row until the write, so both
    // other holders are checked for the old text.
    EXPECT_EQ(report_text(kFound, 2, 1), "row 4");
    EXPECT_EQ(report_text(kCopy, 4, 1), "row 4");
    // The restore brings back every unfiltered row.
    share_report_rows(kCopy, kRows);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(cell(r, 1), "row " + std::to_string(r));
    EXPECT_EQ(DBCount(9), 5);
}

TEST_F(ReportRows, RecordRowsFormatByColumn) {
    // Format 0 is plain text, 1 is money with two decimals in ten places, and 2 is a quantity in
    // seven places. Fields 1, 2, 3 and 12 all hold "0", which shows that the zero rule depends on
    // the column as well as on the format.
    columns({1, 1, 2, 0, 0, 1, 2, 0, 0, 0, 0, 2});
    record({{1, "0"},
            {2, "0"},
            {3, "0"},
            {4, std::string(70, 'd')},
            {5, std::string(70, 'e')},
            {6, "2.5"},
            {7, "7.9"},
            {12, "0"}});
    update_browser_from_file(1, 1, "file-A");
    EXPECT_EQ(cell(1, 1), "      0.00"); // column 1 shows a zero
    EXPECT_EQ(cell(1, 2), "");           // zero money elsewhere is empty
    EXPECT_EQ(cell(1, 3), "");           // zero integer too
    EXPECT_EQ(cell(1, 4).size(), 70u);   // columns 1-4 keep the whole text
    EXPECT_EQ(cell(1, 5).size(), 63u);   // columns 5-12 are cut to 63
    EXPECT_EQ(cell(1, 6), "      2.50");
    EXPECT_EQ(cell(1, 7), "    7.9"); // a weighed stock keeps its decimals
    EXPECT_EQ(cell(1, 12), "");
    EXPECT_EQ(report_reference(kRows, 1), "file-A");
    EXPECT_EQ(report_row_number(kRows, 1), 1);
    EXPECT_EQ(gTB, 1);
}

TEST_F(ReportRows, StockReorderAndTimeClockReports) {
    g_browser_report = kReportStockValue;
    columns({0, 0, 0, 0, 2, 1});
    // Columns 5 and 6 now show fields 9 and 10 instead of their own numbers, so the totals must
    // follow the column map.
    g_dbarray_A[5] = 9;
    g_dbarray_A[6] = 10;
    g_dbtotal_column_A[5] = g_dbtotal_column_A[6] = 1;
    record({{1, "A"}, {9, "4"}, {10, "2.50"}});
    update_browser_from_file(1, 1, "A");
    EXPECT_EQ(g_integer_total_A[5], 4);
    // The stock value total takes the amount times the quantity: 4 x 2.50 = 10.00, held as
    // 10,000,000 millionths.
    EXPECT_EQ(g_double_total_A[6].millionths(), 10'000'000);

    clear_report_totals();
    g_browser_report = kReportReorder;
    // Plain text formats, and total flags still set only for columns 5 and 6. The figures and
    // totals in columns 7 and 8 therefore come from the reorder report's own rule.
    columns({0, 0, 0, 0, 0, 0, 0, 0, 0});
    record({{1, "B"}, {9, "2"}, {10, "1.25"}, {19, "5"}, {20, "0"}, {21, "1"}});
    update_browser_from_file(2, 1, "B");
    EXPECT_EQ(text_int(cell(2, 7)), 3); // 5 + 1 - 2 - 1
    // The three units to order at field 10's 1.25 each make 3.75.
    EXPECT_EQ(cell(2, 8), "      3.75");
    EXPECT_EQ(text_int(cell(2, 9)), 1);
    EXPECT_EQ(g_integer_total_A[7], 3);
    EXPECT_EQ(g_double_total_A[8].millionths(), 3'750'000);
    record({{1, "C"}, {9, "6"}, {19, "5"}});
    update_browser_from_file(3, 1, "C"); // above the reorder level: no totals
    // Totals run on from row to row, so the 3 is what row 2 added.
    EXPECT_EQ(g_integer_total_A[7], 3);
    EXPECT_EQ(cell(3, 7), "");

    g_browser_report = kReportTimeClock;
    // Fields 93 and 92 end up in columns 3 and 8, although the column map points those at fields 3
    // and 8, which this record leaves empty.
    record({{1, "Ann"}, {91, "0"}, {92, " 3700000000"}, {93, "5400"}});
    update_browser_from_file(4, 2, "Ann");
    EXPECT_EQ(cell(4, 3), show_time(5400));
    EXPECT_EQ(cell(4, 7), "");
    EXPECT_EQ(cell(4, 8), " 3700000000");
}

TEST_F(ReportRows, JournalRowsByFormatAndLineKind) {
    constexpr int kJournal = 7;
    columns({0, 9, 2, 1, 1, 0, 9, 0, 0, 0, 0, 2});
    g_dbtotal_column_A[4] = g_dbtotal_column_A[5] = 1;
    // A return's quantity is negative while its amounts are stored positive; the row turns 10.00
    // into -10.00 without multiplying by the 2. A tax line shows its 0.75 in column 4 when prices
    // include tax and in column 5 when they do not, leaving the other column empty.
    struct Case {
        const char* line_kind;
        const char* quantity;
        const char* amount4;
        const char* amount5;
        int16_t tax_inclusive;
        int16_t report;
        const char* want3;
        const char* want4;
        const char* want5;
    } cases[] = {
        {"10-Sell", "2.5", "4.00", "10.00", 0, 1, "    2.5", "      4.00", "     10.00"},
        {"10-Sell", "3", "4.00", "12.00", 0, 1, "      3", "      4.00", "     12.00"},
        {"10-Sell", "0", "0", "0", 0, 1, "", "", ""},
        {"10-Sell [Return]", "-2", "10.00", "10.00", 0, 1, "     -2", "    -10.00", "    -10.00"},
        {"50-Tax", "1", "0", "0.75", 1, kReportTaxLines, "      1", "      0.75", ""},
        {"50-Tax", "1", "0", "0.75", 0, kReportTaxLines, "      1", "", "      0.75"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line_kind) + " " + c.quantity);
        // Without this the column 5 total would still hold the earlier cases, and could not be
        // compared with a single cell.
        clear_report_totals();
        g_taxinclusive = c.tax_inclusive;
        g_browser_report = c.report;
        grid(kJournal, {{1, "A-1"},
                        {2, " 3700000000"},
                        {3, c.quantity},
                        {4, c.amount4},
                        {5, c.amount5},
                        {7, "Fri :3700000123"},
                        {12, c.line_kind},
                        {18, "folder"},
                        {19, "order"}});
        ++row;
        // The third argument is kept as the row's number. Adding 40 keeps it apart from the row's
        // own position, which goes in column 13.
        update_browser(row, kJournal, 40 + row);
        EXPECT_EQ(cell(row, 3), c.want3);
        EXPECT_EQ(cell(row, 4), c.want4);
        EXPECT_EQ(cell(row, 5), c.want5);
        EXPECT_EQ(cell(row, 7), "3700000123"); // the stamp, less its colon
        EXPECT_EQ(report_row_number(kRows, row), 40 + row);
        EXPECT_EQ(text_int(cell(row, 13)), row);
        // The builder also writes back to the grid: field 19 gets field 18 and a colon put in
        // front. The grid is therefore filled afresh for each case.
        EXPECT_EQ(gFD_A[19][kJournal], "folder:order");
        // The totals see the rewritten cells: a return subtracts.
        EXPECT_EQ(g_double_total_A[5].millionths(), money_text_millionths(c.want5));
    }
}

TEST_F(ReportRows, EmptyKeyAndDiscountRows) {
    constexpr int kOrders = 3;
    columns({0, 0, 2, 1, 1, 1, 0, 0});
    // An empty field 1 makes a separator row: a dash in column 1 and nothing from the other
    // fields, so the "x" does not appear.
    grid(kOrders, {{1, ""}, {2, "x"}});
    update_browser(1, kOrders, 9);
    EXPECT_EQ(cell(1, 1), "   -");
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(gTB, 0); // not counted

    g_browser_report = kReportDiscounts;
    // The "junk" in field 6 must be replaced by the computed discount, and the negative quantity
    // is what marks the row as a return.
    grid(kOrders, {{1, "A"}, {3, "-2"}, {4, "8.00"}, {5, "10.00"}, {6, "junk"}});
    update_browser(2, kOrders, 10);
    EXPECT_EQ(cell(2, 6), "     -4.00"); // (10 - 8) x -2
    EXPECT_EQ(cell(2, 8), "Return");
    grid(kOrders, {{1, "B"}, {3, "1"}, {4, "5.00"}, {5, "5.00"}});
    update_browser(3, kOrders, 11);
    EXPECT_EQ(cell(3, 6), "");
    // A difference of zero is left empty in the grid too, not written there as 0.00.
    EXPECT_EQ(gFD_A[6][kOrders], "");
    EXPECT_EQ(gTB, 2);
}

TEST(MoneySum, TenThousandAmountsAddToTheCents) {
    // A fixed seed gives the same amounts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    MoneySum sum;
    int64_t cents = 0;
    for (int k = 0; k < 10000; ++k) {
        // Amounts run from -500.00 to 1499.99. The cast comes before the subtraction because the
        // generator's result is unsigned and would wrap instead of going below zero.
        const int64_t c = int64_t(random() % 200000) - 50000;
        cents += c;
        const std::string text = format_number("#######.##", double(c) / 100);
        // Odd turns add the text and even turns the parsed double, so both ways in must agree with
        // the whole-cent count.
        if (k % 2)
            sum.add_text(text);
        else
            sum.add(text_value(text));
    }
    // One cent is 10,000 millionths, so the comparison is between integers with no tolerance.
    EXPECT_EQ(sum.millionths(), cents * 10000);
    EXPECT_EQ(format_number("##########.##", sum.rounded(2)),
              format_number("##########.##", double(cents) / 100));
}

TEST(MoneySum, DecimalsAndRounding) {
    // Digits past the sixth decimal round half to even: 1.0000005 falls to 1,000,000 millionths,
    // 1.0000015 rises to 1,000,002, and 1.00000051, being over the half, rises to 1,000,001.
    // Parsing stops at the first character that is not part of the number, and text with no number
    // counts as zero.
    struct Case {
        const char* text;
        int64_t millionths;
    } cases[] = {{" 2.675", 2'675'000},
                 {"-0.10", -100'000},
                 {"abc", 0},
                 {"", 0},
                 {"1.0000005", 1'000'000},
                 {"1.0000015", 1'000'002},
                 {"1.00000051", 1'000'001},
                 {" 12.5xyz", 12'500'000}};
    for (const Case& c : cases)
        EXPECT_EQ(money_text_millionths(c.text), c.millionths) << c.text;
    MoneySum s;
    s.add(6.60 * 0.075); // 0.495 as the arithmetic denotes it
    EXPECT_EQ(s.millionths(), 495'000);
    // 49.5 cents is an exact half, and 50 is the even neighbour.
    EXPECT_DOUBLE_EQ(s.rounded(2), 0.50);
    s.clear();
    s.add_text("2.665");
    EXPECT_DOUBLE_EQ(s.rounded(2), 2.66); // half to even
    // The sum is now 2.665 - 5.33 = -2.665. It is again an exact half, so the even rule is checked
    // below zero as well.
    s.add_text("-5.33");
    EXPECT_DOUBLE_EQ(s.rounded(2), -2.66);
    // Ten plain double additions of 0.1 do not reach 1 exactly. Here they do, and -2.665 + 1 =
    // -1.665 also shows that rounded() left the sum itself unrounded.
    for (int k = 0; k < 10; ++k)
        s.add(0.1);
    EXPECT_EQ(s.millionths(), -1'665'000);
}

} // namespace
