// The report engine over small journals, item records and order lists: which rows a report keeps,
// the tallies and group tables it builds, the summaries laid out after the scan and the tail the
// totals step adds.
#include "report_engine_fixture.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/list_state.h"
#include "common/money_sum.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "drawer/session_files.h"
#include "orders/order_numbers.h"
#include "platform/events.h"
#include "platform/testing.h"
#include "platform/windows.h"
#include "reports/report_browser.h"
#include "reports/report_printing.h"
#include "reports/report_rows.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

namespace {

using Keys = std::vector<std::string>;

constexpr int kHistoryLines = 9; // string list 9: the history lines a history report reads

// --- the driver ------------------------------------------------------------------------------

TEST_F(ReportEngine, EmptyJournalShowsOnlyTheNameAndNoTotals) {
    journal({});
    run(42);
    // The row count takes in the tail too, so 0 means that neither a totals row nor a separator
    // was added.
    EXPECT_EQ(report_row_count(kReportRowsArray), 0);
    EXPECT_EQ(g_report_title, report_name(42));
    EXPECT_FALSE(g_report_title.empty());
    EXPECT_EQ(g_browserinfo_A[28], ""); // shown, then cleared
    EXPECT_EQ(g_browser_items, 0);
}

TEST_F(ReportEngine, ShiftHeldStopsTheScanAfterTwoHundredLines) {
    std::vector<Line> lines;
    for (int k = 1; k <= 1000; ++k)
        lines.push_back({{1, "A" + std::to_string(k)}, {3, "1.00"}, {9, "1"}, {12, "10-Sell"}});
    journal(lines);
    platform::set_key_held(platform::kVKShift, true);
    run(42);
    platform::set_key_held(platform::kVKShift, false);
    EXPECT_EQ(g_browser_total, 200);
    EXPECT_EQ(cell(200, 1), "A200");
    // The totals row leaves one row empty below the last line: 200 + 2 = 202.
    EXPECT_EQ(cell(202, 1), "_ Totals "); // the rows found still get their tail
}

// Keys pressed as the scan reaches its poll number `press_at` (1: before line 201, 2: before
// 402, ...); the poll then reads the keyboard as the engine does.
int g_polls = 0;
int g_press_at = 0;
std::vector<int> g_pressed;

// Stands in for the engine's key poll. The count goes up before the comparison, so polls are
// numbered from 1, and the keys are pressed before CheckKeys reads them, so the same poll already
// sees them. They stay down until the test releases them.
int scripted_poll() {
    if (++g_polls == g_press_at)
        for (int key : g_pressed)
            platform::set_key_held(key, true);
    return CheckKeys();
}

TEST_F(ReportEngine, ShiftPressedPartwayStopsTheScanAtTheNextPoll) {
    std::vector<Line> lines;
    for (int k = 1; k <= 1000; ++k)
        lines.push_back({{1, "A" + std::to_string(k)}, {3, "1.00"}, {9, "1"}, {12, "10-Sell"}});
    journal(lines);
    using platform::kVKCommand, platform::kVKRightShift, platform::kVKShift;
    struct Case {
        const char* why;
        int press_at;
        std::vector<int> keys;
        int32_t rows;
    } cases[] = {
        {"Shift before line 402", 2, {kVKShift}, 401},
        {"Shift before line 804", 4, {kVKShift}, 803},
        {"the right-hand Shift", 3, {kVKRightShift}, 602},
        {"Shift with Command is not Shift", 2, {kVKShift, kVKCommand}, 1000},
        {"Command alone", 1, {kVKCommand}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The poll's counter and key list are globals, so each case sets them again before its
        // run.
        g_polls = 0;
        g_press_at = c.press_at;
        g_pressed = c.keys;
        // The hook is in place just for this run and is taken out before the keys are released, so
        // later runs poll the keyboard in the usual way.
        g_scan_key_poll = scripted_poll;
        run(42);
        g_scan_key_poll = nullptr;
        platform::release_all_keys();
        EXPECT_EQ(g_polls, (c.rows == 1000 ? 4 : c.press_at)); // polled before 201, 402, 603, 804
        EXPECT_EQ(g_browser_total, c.rows);
        EXPECT_EQ(cell(c.rows, 1), "A" + std::to_string(c.rows));
        EXPECT_EQ(cell(c.rows + 2, 1), "_ Totals ");        // the lines found still get their tail
        // Each line has quantity 1 and price 1.00, so both totals must equal the number of rows
        // kept.
        EXPECT_EQ(text_value(cell(c.rows + 2, 3)), c.rows); // quantities of the lines kept
        EXPECT_EQ(text_value(cell(c.rows + 2, 5)), c.rows); // and their amounts
    }
}

TEST_F(ReportEngine, SpanEndsAreInclusiveAndTheClerkFilterIgnoresCaseAndBlanks) {
    // The helper at() sets the seconds to 0, so the span ends at 23:59:00 and a line one second
    // later is already outside. The lines sit exactly on both ends and one second beyond each.
    const int64_t start = at(2026, 3, 5, 0, 0), end = at(2026, 3, 5, 23, 59);
    journal({
        {{1, "before"}, {10, "ANN"}, {12, "10-Sell"}, {14, seconds_text(start - 1)}},
        {{1, "first"}, {10, "ann  "}, {12, "10-Sell"}, {14, seconds_text(start)}},
        {{1, "bob"}, {10, "Bob"}, {12, "10-Sell"}, {14, seconds_text(start + 60)}},
        {{1, "bought"}, {10, "Bob"}, {12, "20-Buy"}, {14, seconds_text(start + 60)}},
        {{1, "last"}, {10, "Ann"}, {12, "10-Sell"}, {14, seconds_text(end)}},
        {{1, "after"}, {10, "ANN"}, {12, "10-Sell"}, {14, seconds_text(end + 1)}},
    });
    g_start_seconds = start;
    g_end_seconds = end;
    // Bob's sale and purchase share a time well inside the span, so the clerk filter alone can
    // drop the sale. The filter matches "ann  " with "ANN", and it does not apply to the purchase.
    g_clerkonly = 1;
    g_array_A[kClerkIdSlot] = "ANN";
    run(41, kTableJournal, kKindLines, kRangeDates);
    EXPECT_EQ(keys(), (Keys{"first", "bought", "last"})); // purchases of others still listed
}

TEST_F(ReportEngine, MultipleReportsFollowEachOtherWithSeparators) {
    journal({{{1, "S1"}, {12, "10-Sell"}, {9, "1"}, {3, "2.00"}, {16, "Bakery"}},
             {{1, "T"}, {2, "GST"}, {3, "2.00"}, {4, "0.10"}, {12, "50-Tax"}},
             {{1, "Cash"}, {2, "Cash"}, {3, "2.10"}, {12, "30-Payment"}}});
    // With this flag set, the run helper keeps the rows already built, and each report starts at
    // g_report_counter + 1.
    g_multiple_reports = 1;
    g_report_counter = 0;
    run(42);
    EXPECT_EQ(cell(1, 1), "S1");
    EXPECT_EQ(g_report_counter, 5); // 1 row, 3 separators and one more
    // Report 44 keeps just the tax line, which lands on row 5 + 1 = 6, and the counter moves on by
    // another five to 10.
    run(44);
    EXPECT_EQ(cell(6, 1), "T");
    EXPECT_EQ(g_report_counter, 10);
    // A summary lays its rows out after the running count instead of over the reports before.
    run(46, kTableJournal, kKindClerks);
    EXPECT_EQ(cell(1, 1), "S1");
    EXPECT_EQ(cell(6, 1), "T");
    // A batch already past 32,767 rows goes on after them, not at a clamped count.
    g_report_counter = 40000;
    run(42);
    EXPECT_EQ(cell(40001, 1), "S1");
    EXPECT_EQ(g_report_counter, 40005);
    // Left at 1, the flag would make later runs append to these rows instead of starting empty.
    g_multiple_reports = 0;
}

TEST_F(ReportEngine, AddBrowserLine) {
    add_browser_line(10, 0, "ten");
    EXPECT_EQ(cell(10, 1), "ten");
    // A negative second argument writes nothing, so the row count stays at 10.
    add_browser_line(11, -1, "no");
    EXPECT_EQ(report_row_count(kReportRowsArray), 10);
    ReportRow r;
    r.text[2] = "old";
    r.reference = "Item file";
    put_report_row(kReportRowsArray, 12, r);
    // With 3 as the second argument the text goes two rows below row 11, to row 13. The row passed
    // over is blanked, which is why row 12 is filled with old text first.
    add_browser_line(11, 3, "x");
    EXPECT_EQ(cell(13, 1), "x");
    EXPECT_EQ(cell(12, 2), "");                                     // columns 2-13 emptied
    EXPECT_EQ(report_reference(kReportRowsArray, 12), "Item file"); // the reference stays
}

// --- item, contact and order reports ---------------------------------------------------------

TEST_F(ReportEngine, ItemAndContactRulesKeepTheirRecords) {
    // The spellings Inventory, inv and INV all count as stock. Report 3 compares field 9 with
    // field 19: R5 with 5 against 5 is kept, R6 with 6 against 5 is not, and neither are the
    // records without a field 19.
    item({{1, "R5"}, {9, "5"}, {15, "Inventory"}, {19, "5"}});
    item({{1, "R6"}, {9, "6"}, {15, "inv"}, {19, "5"}});
    item({{1, "NEG"}, {9, "-2"}, {15, "INV"}});
    item({{1, "SVC"}, {9, "3"}, {15, "Service"}, {28, "1"}});
    item({{1, "Z"}, {9, "0"}, {15, "INV"}, {28, "0"}});
    item({{1, "P"}, {9, "4"}, {15, "INV"}});
    // The search has to come after the last save so that it can find all the records.
    searchfolder(0, kItemFolder, 0);
    // Report 2 wants a quantity above zero, but with the kiosk flag set it also keeps the negative
    // one; the zero of Z stays out both times. Reports 5 and 12 keep stock whatever its quantity,
    // and report 4 keeps the service item.
    struct Case {
        int report;
        int16_t kiosk;
        Keys kept;
    } cases[] = {
        {3, 0, {"R5"}},
        {2, 0, {"P", "R5", "R6"}},
        {2, 1, {"NEG", "P", "R5", "R6"}},
        {4, 0, {"SVC"}},
        {5, 0, {"NEG", "P", "R5", "R6", "Z"}},
        {6, 0, {"P", "R5", "R6"}},
        {12, 0, {"NEG", "P", "R5", "R6", "Z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        g_doVUSK = c.kiosk;
        run(c.report, kTableItems);
        // Both sides are in sorted order, so the order of the rows is not part of this check.
        EXPECT_EQ(sorted(keys()), c.kept);
    }
    g_doVUSK = 0;

    contact({{1, "C1"}, {13, "Customer"}});
    contact({{1, "C2"}, {13, "customers"}});
    contact({{1, "V1"}, {13, "Vendor"}});
    contact({{1, "E1"}, {13, "Employee"}});
    searchfolder(0, kContactFolder, 0);
    // The type matches in any case and with a longer ending, so "customers" is listed beside
    // "Customer".
    run(22, kTableContacts);
    EXPECT_EQ(sorted(keys()), (Keys{"C1", "C2"}));
    run(24, kTableContacts);
    EXPECT_EQ(keys(), (Keys{"E1"}));
}

TEST_F(ReportEngine, StockGroupsAndTheComputedField) {
    // Each record adds quantity times cost to its group: B1 gives 3 x 2 = 6 and B2, which has its
    // cost in field 11 instead of field 10, gives 1.5 x 4 = 6. NONE has no quantity and FREE has
    // no cost, so neither adds anything and Deli gets no group.
    item({{1, "B1"}, {9, "3"}, {10, "2"}, {13, "Bakery"}, {15, "INV"}});
    item({{1, "B2"}, {9, "1.5"}, {11, "4"}, {13, "Bakery"}, {15, "INV"}});
    item({{1, "NONE"}, {9, "0"}, {10, "2"}, {13, "Bakery"}, {15, "INV"}});
    item({{1, "FREE"}, {9, "4"}, {13, "Deli"}, {15, "INV"}});
    searchfolder(0, kItemFolder, 0);
    g_profit_field = 0;
    run(8, kTableItems);
    ASSERT_EQ(report_group_count(), 1);
    EXPECT_EQ(report_group(1).key, "Bakery");
    // Amounts are held in millionths, so 12.00 is 12,000,000.
    EXPECT_EQ(report_group(1).amount.millionths(), 12'000'000);
    EXPECT_EQ(report_group(1).count, 4); // 3, then 3 + 1.5 cut to 4
    // The run was started with the kind for plain lines; report 8 changes it to stock groups by
    // itself.
    EXPECT_EQ(g_find_same, kKindStockGroups);
    EXPECT_EQ(cell(1, 2), "Bakery");
    EXPECT_EQ(g_browserinfo_A[28].substr(0, 10), "Totals by ");
}

TEST_F(ReportEngine, ComputedFieldOfReportNine) {
    // These fields are the inputs of the formula: 27 holds the 20, 28 the factor 2, 11 the cost 12
    // and 31 the 4 units it is divided by, so the result is 20 - 6 = 14.
    item({{1, "M"}, {11, "12"}, {27, "20"}, {28, "2"}, {31, "4"}});
    searchfolder(0, kItemFolder, 0);
    run(9, kTableItems);
    EXPECT_EQ(keys(), (Keys{"M"}));
    EXPECT_EQ(CFIndexGet(4, 81), "     14.00"); // 20 - 2 x 12 / 4 units
}

TEST_F(ReportEngine, ItemReportMapsItsFirst999Rows) {
    // Adding 10000 gives all keys the same length, and 1005 items go past the 999 rows the map can
    // hold.
    for (int k = 0; k < 1005; ++k)
        item({{1, "I" + std::to_string(10000 + k)}, {15, "INV"}});
    searchfolder(0, kItemFolder, 0);
    run(1, kTableItems);
    ASSERT_EQ(g_browser_total, 1005);
    // Row n is kept in slot 1001 + n, so rows 1 and 999 use slots 1002 and 2000. Those are the two
    // ends checked again after the next report.
    for (int32_t n : {1, 500, 999})
        EXPECT_EQ(row_key(kTableItems, gStack_A[size_t(1001 + n)]), cell(n, 1));
    // The next item report starts from an empty map.
    run(3, kTableItems);
    // These items have neither field 9 nor field 19, so report 3 keeps none and nothing fills the
    // map again.
    EXPECT_EQ(g_browser_total, 0);
    EXPECT_EQ(gStack_A[1002], 0);
    EXPECT_EQ(gStack_A[2000], 0);
}

TEST_F(ReportEngine, OrderReportsByStatusBalanceAndCustomer) {
    orders({{"A1", "Active", "10.00", "C"},
            {"L1", "Logged", "0.00", "C"},
            {"P0", "Posted", "0.00", "C"},
            {"P5", "Posted", "5.00", "-"},
            {"Q1", "Queued", "1.00", "C"}});
    // Report 62 takes Active and Logged orders and report 63 the Posted ones. Report 64 narrows
    // those to orders with a balance, so P0 drops out. Report 65 looks for a balance across
    // statuses, yet the queued Q1 with 1.00 is left out. The customer "-" of P5 does not keep it
    // out.
    struct Case {
        int report;
        Keys kept;
    } cases[] = {
        {61, {"A1", "L1", "P0", "P5", "Q1"}},
        {62, {"A1", "L1"}},
        {63, {"P0", "P5"}},
        {64, {"P5"}},
        {65, {"A1", "P5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        run(c.report, kTableOrders);
        EXPECT_EQ(keys(), c.kept);
    }
}

// --- journal line reports --------------------------------------------------------------------

TEST_F(ReportEngine, JournalReportsKeepTheirLines) {
    // The number that leads field 12 sorts the lines into sales, purchases, payments, taxes and
    // events, so "10-Sell [Return]" is still a sale for report 42.
    journal({
        {{1, " blank"}, {9, "2"}, {3, "4.00"}, {12, "10-Sell"}},
        {{1, "RET"}, {9, "-1"}, {3, "4.00"}, {12, "10-Sell [Return]"}},
        {{1, "PROMO"}, {9, "1"}, {3, "1.00"}, {5, "1.00"}, {17, "Promo"}, {12, "10-Sell"}},
        {{1, "REPRICE"}, {9, "1"}, {3, "8.00"}, {5, "10.00"}, {12, "10-Sell"}},
        {{1, "SAME"}, {9, "1"}, {3, "10.00"}, {5, "10.00"}, {12, "10-Sell"}},
        {{1, "GST"}, {3, "10.00"}, {4, "0.50"}, {12, "50-Tax"}},
        {{1, "PAIDTAX"}, {12, "60-Tax paid"}},
        {{1, "VISA"}, {2, "Visa"}, {3, "23.00"}, {4, "1.00"}, {9, "1"}, {12, "30-Payment"}},
        {{1, "BUY"}, {12, "20-Buy"}},
        {{1, "POPAY"}, {12, "40-Payment"}},
        {{1, "EVT"}, {12, "70-Login"}},
    });
    // Report 55 keeps a line for one of three reasons: RET is a return, PROMO has text in field 17
    // although its two prices agree, and REPRICE sold at 8.00 against 10.00. SAME has equal prices
    // and no such text, so it is left out.
    struct Case {
        int report;
        Keys kept;
    } cases[] = {
        {42, {" blank", "RET", "PROMO", "REPRICE", "SAME"}},
        {44, {"GST"}},
        {48, {"RET"}},
        {55, {"RET", "PROMO", "REPRICE"}},
        {56, {"EVT"}},
        {57, {"POPAY"}},
        {58, {"BUY"}},
        {84, {"PAIDTAX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        run(c.report);
        EXPECT_EQ(keys(), c.kept);
    }
    run(41);
    // All eleven lines are listed, and the opening record of the journal is not among them.
    EXPECT_EQ(keys().size(), 11u);
    // The key " blank" starts with a space: it is counted here but still gets its row.
    EXPECT_EQ(g_total_blank_lines, 1);
    EXPECT_EQ(cell(8, 3), "");           // a payment's quantity and tip are emptied
    EXPECT_EQ(cell(1, 5), "      8.00"); // quantity x price
    EXPECT_EQ(g_total_salestrans, 11);
}

TEST_F(ReportEngine, RecordHistoryLinesTakeTheirOrdersFigures) {
    // Order 77 filed as completed: total 12.50, paid 10.00.
    CFIndexClear(kWorkList);
    CFIndexSet(kWorkList, kOrderFieldEntry + 71, "12.50");
    CFIndexSet(kWorkList, kOrderFieldEntry + 102, "10.00");
    CFIndexSet(kWorkList, kOrderFieldEntry + 29, "Posted");
    CFIndexSet(kWorkList, kOrderFieldEntry + 70, "Visa");
    CFIndexSet(kWorkList, kOrderFieldEntry + 28, "Table 4");
    ASSERT_EQ(save_list(kWorkList, order_file_name(77, 0), kCompletedOrdersFolder), 0);
    // The work list is emptied after the save, so the figures below can come from the filed order
    // and not from what is left in memory.
    CFIndexClear(kWorkList);
    // History lines: fields 1-20 at TABs, field 11 the order reference.
    auto line = [](const std::string& reference) {
        std::string text;
        // Each field carries its own number as text, so a column that still shows f7 or f8 was not
        // replaced from an order.
        for (int f = 1; f <= 20; ++f)
            text += (f > 1 ? "\t" : "") + (f == 11 ? reference : "f" + std::to_string(f));
        return text;
    };
    CFIndexClear(kHistoryLines);
    CFIndexSet(kHistoryLines, 1, line("S-1-00077"));
    CFIndexSet(kHistoryLines, 2, line("S-1-00078")); // no such order: the line as it is
    gDBCount_A[kHistoryLines] = 2;
    g_ordernumber = 1;

    g_browser_history = 2; // a contact's history lines
    run(89, kTableHistory);
    ASSERT_EQ(g_browser_total, 2);
    // Reference S-1-00077 leads to the file of order 77, so row 1 takes that order's figures. Row
    // 2 points to order 78, which was not saved.
    EXPECT_EQ(column(3, 1, 2), (Keys{"     12.50", ""})); // the order's total
    // The balance is 12.50 - 10.00 = 2.50, and it reaches g_balance below as well.
    EXPECT_EQ(column(5, 1, 2), (Keys{"      2.50", ""})); // total less payments
    EXPECT_EQ(column(7, 1, 2), (Keys{"Posted", "f7"}));
    EXPECT_EQ(column(8, 1, 2), (Keys{"Table 4", "f8"}));
    EXPECT_EQ(cell(4, 3), "     12.50"); // and the totals take them
    EXPECT_EQ(g_balance, 2.5);

    for (int16_t history : {0, 1}) { // other histories, or no current order: lines as they are
        SCOPED_TRACE(history);
        g_browser_history = history;
        run(89, kTableHistory);
        EXPECT_EQ(column(7, 1, 2), (Keys{"f7", "f7"}));
    }
    g_browser_history = 2;
    g_ordernumber = 0;
    run(89, kTableHistory);
    EXPECT_EQ(column(7, 1, 2), (Keys{"f7", "f7"}));
}

TEST_F(ReportEngine, PaymentGroupsTipsAndTheirSummary) {
    g_pref_A[kPrefTips] = 1;
    // Payment types are grouped by trimmed upper-case name, so "Visa " and "VISA" make one group
    // of 10.00 + 5.00. The last line differs from the others in one letter of its type and must
    // stay out of all totals.
    journal({
        {{1, "P"}, {2, "Visa "}, {3, "10.00"}, {4, "1.00"}, {12, "30-Payment"}},
        {{1, "P"}, {2, "VISA"}, {3, "5.00"}, {4, "0.50"}, {12, "30-Payment"}},
        {{1, "P"}, {2, "Cash"}, {3, "7.00"}, {4, "0.25"}, {12, "30-Payment"}},
        {{1, "P"}, {2, "amex"}, {3, "3.00"}, {12, "30-Payment"}},
        {{1, "P"}, {2, "Cash"}, {3, "1.00"}, {12, "30-Paymentx"}}, // not exactly 30-Payment
    });
    run(43);
    ASSERT_EQ(report_group_count(), 3);
    EXPECT_EQ(report_group(1).key, "VISA");
    EXPECT_EQ(report_group(1).amount.millionths(), 15'000'000);
    EXPECT_EQ(report_group(1).count, 2);
    // The two VISA tips make 1.00 + 0.50; the 0.25 on the cash payment is no card tip.
    EXPECT_EQ(g_cctips.millionths(), 1'500'000);
    // Four rows, the totals row at 6, one empty row, the groups, one empty row, the summary.
    EXPECT_EQ(cell(6, 1), "_ Totals ");
    // The groups stand in the order in which they first appear in the journal.
    EXPECT_EQ(column(2, 8, 10), (Keys{"VISA", "CASH", "AMEX"}));
    EXPECT_EQ(cell(12, 5), "Total Payments");
    // 15.00 + 7.00 + 3.00 over four payments, without the 1.00 of the misspelt line.
    EXPECT_EQ(cell(12, 4), "     25.00");
    EXPECT_EQ(cell(12, 3), "      4");
    EXPECT_EQ(cell(14, 4), "     15.00"); // MC-Visa-Discover: VISA only
    EXPECT_EQ(cell(15, 4), "     18.00"); // cards: VISA and AMEX
    EXPECT_EQ(cell(16, 5), "Tips on Credit Cards");
    EXPECT_EQ(cell(16, 4), "      1.50");
    EXPECT_EQ(g_browser_items, 16);
    // With the preference off, the tips row is no longer added, so row 16 stays empty.
    g_pref_A[kPrefTips] = 0;
    run(43);
    EXPECT_EQ(cell(16, 5), "");
}

TEST_F(ReportEngine, CostsOfSaleLines) {
    // C1 takes its cost from field 10. C2 has both fields, and there field 11 divided by the units
    // in field 31 wins over the 1.00 in field 10. C0 has a record but no cost, and NOFILE has no
    // record at all.
    item({{1, "C1"}, {10, "3.00"}, {31, "1"}});
    item({{1, "C2"}, {11, "12.00"}, {10, "1.00"}, {31, "4"}});
    item({{1, "C0"}});
    journal({
        {{1, "C1"}, {9, "2"}, {3, "5.00"}, {12, "10-Sell"}},
        {{1, "C2"}, {9, "1"}, {3, "5.00"}, {12, "10-Sell"}},
        {{1, "C0"}, {9, "1"}, {3, "5.00"}, {12, "10-Sell"}},
        {{1, "NOFILE"}, {9, "1"}, {3, "5.00"}, {12, "10-Sell"}},
        {{1, "C1"}, {9, "1"}, {3, "5.00"}, {12, "10-Sell"}},
    });
    // Reset after the item records are saved, so the count below covers the reads of this one run.
    platform::test_reset_read_opens();
    run(53);
    // NOFILE is dropped because it has no item record, while C0 stays with a cost of zero. C1 is
    // sold on two lines and gets a row for each, though its record is read once.
    EXPECT_EQ(keys(), (Keys{"C1", "C2", "C0", "C1"}));
    EXPECT_EQ(cell(1, 6), "      6.00");  // 2 x 3.00
    EXPECT_EQ(cell(2, 6), "      3.00");  // 12.00 / 4 units
    EXPECT_EQ(text_value(cell(3, 6)), 0); // no cost
    // Each distinct item record is read once in the run.
    EXPECT_EQ(platform::test_read_opens(folder_file(kItemFolder, "C1")), 1);
    run(50);
    EXPECT_EQ(cell(1, 6), "      4.00"); // 2 x 5.00 - 6.00
}

TEST_F(ReportEngine, HourlyPaymentsAndAverages) {
    auto pay = [this](int h, int m, const char* amount) {
        return Line{
            {1, "P"}, {3, amount}, {12, "30-Payment"}, {14, seconds_text(at(2026, 3, 5, h, m))}};
    };
    // The payment at 15:05 comes last in the journal, but the rows follow the clock and hours
    // without a payment get no row. Its amount of zero sets the two averages apart.
    journal({pay(0, 30, "10.00"), pay(9, 15, "4.00"), pay(14, 40, "6.00"), pay(23, 59, "20.00"),
             pay(15, 5, "0.00")});
    run(52);
    // The array is indexed by hour from 0, so the first and last payments test its two ends, 0 and
    // 23.
    EXPECT_EQ(g_integer_total_A[0], 1);
    EXPECT_EQ(g_integer_total_A[23], 1);
    EXPECT_EQ(column(1, 1, 5), (Keys{"Midnight", "  9  am", "  2  pm", "  3  pm", " 11  pm"}));
    EXPECT_EQ(cell(4, 2), ""); // a count-only hour has its own row
    EXPECT_EQ(cell(4, 3), "      1");
    EXPECT_EQ(cell(7, 1), "_ Totals ");
    EXPECT_EQ(cell(7, 2), "     40.00");
    EXPECT_EQ(cell(7, 3), "      5");
    EXPECT_EQ(cell(9, 1), "Average Sale");
    // The average sale counts all payments, even the one of zero: 40.00 / 5 = 8.00. The row below
    // it divides by the hours that took money, leaving out 3 pm.
    EXPECT_EQ(cell(9, 2), "      8.00");
    EXPECT_EQ(cell(10, 2), "     10.00"); // 40 over four hours with sales
    EXPECT_EQ(cell(11, 1), "Orders per Hour");
    EXPECT_EQ(g_browser_items, 10);
}

TEST_F(ReportEngine, SaleLinesSplitByTaxCode) {
    journal({{{1, "T0"}, {3, "0"}, {4, "3.00"}, {5, "9"}, {8, "0"}, {12, "10-Sell"}},
             {{1, "T2"}, {3, "2.00"}, {4, "3.00"}, {8, "2"}, {12, "10-Sell"}},
             {{1, "T3"}, {3, "2.00"}, {4, "3.00"}, {8, "3"}, {12, "10-Sell"}}});
    // The tax code acts as two flags: 1 puts the amount in column 4 and 2 in column 5, so code 3
    // fills both and code 0 falls to column 3. The amount is field 4, the 3.00 on each line.
    run(54);
    // Columns 3, 4 and 5: non-taxable, taxable 1 and taxable 2.
    EXPECT_EQ(column(3, 1, 3), (Keys{"      3.00", "", ""}));
    EXPECT_EQ(column(4, 1, 3), (Keys{"", "", "      3.00"}));
    EXPECT_EQ(column(5, 1, 3), (Keys{"", "      3.00", "      3.00"}));
}

// --- summaries -------------------------------------------------------------------------------

TEST_F(ReportEngine, DepartmentSummaryOfOneSale) {
    // One sale with its tax and payment, then a line without a department, a return, and a
    // purchase with its payment. The two 99.00 amounts would stand out in any total that took them
    // in by mistake.
    journal({
        {{1, "A"}, {3, "5.00"}, {9, "2"}, {8, "1"}, {16, "Bakery"}, {12, "10-Sell"}},
        {{1, "T"}, {2, "GST"}, {3, "10.00"}, {4, "0.40"}, {12, "50-Tax"}},
        {{1, "P"}, {2, "Cash "}, {3, "10.40"}, {12, "30-Payment"}},
        {{1, "B"}, {3, "3.00"}, {9, "1"}, {12, "10-Sell"}},
        {{1, "R"}, {3, "4.00"}, {9, "-1"}, {16, "Bakery"}, {12, "10-Sell [Return]"}},
        {{1, "X"}, {3, "99.00"}, {9, "1"}, {16, "Bakery"}, {12, "20-Buy"}},
        {{1, "Y"}, {2, "Cash"}, {3, "99.00"}, {12, "40-Payment"}},
    });
    run(45, kTableJournal, kKindDepartments);
    EXPECT_EQ(cell(1, 1), "Sales");
    EXPECT_EQ(cell(1, 5), "      9.40"); // 10.00 + 3.00 - 4.00 + 0.40 tax; purchases left out
    EXPECT_EQ(cell(8, 1), "Payments");
    EXPECT_EQ(cell(9, 2), "CASH");
    // One payment: the 40-Payment line is also Cash but belongs to the purchase side, so it is not
    // counted.
    EXPECT_EQ(cell(9, 3), "      1");
    EXPECT_EQ(cell(9, 4), "     10.40");
    // The heading is looked up by its text because its row depends on how many tax and payment
    // rows come before it.
    const int32_t departments = find_row(1, "Departments");
    ASSERT_GT(departments, 9);
    EXPECT_EQ(cell(departments + 1, 2), "Bakery");
    // The count is of lines, the sale and the return; the quantities 2 and -1 would add up to 1.
    // The amount does take the return off: 10.00 - 4.00 = 6.00.
    EXPECT_EQ(cell(departments + 1, 3), "      2");
    EXPECT_EQ(cell(departments + 1, 4), "      6.00");
    // Sale B names no department and is gathered under this one.
    EXPECT_EQ(cell(departments + 2, 2), "Unassigned");
    EXPECT_EQ(cell(find_row(6, "Tax collected"), 5), "      0.40");
    const int32_t returns = find_row(1, "Returns");
    EXPECT_EQ(cell(returns, 3), "      1");
    // A return is shown here as a positive amount, although it lowers the sales figure above.
    EXPECT_EQ(cell(returns, 5), "      4.00");
    EXPECT_EQ(g_browser_items, departments + 2);
}

// A payment type keyed in two spellings is one type: the department summary's payment rows
// agree with the payment summary's.
TEST_F(ReportEngine, PaymentTypesMergeByTheirTrimmedUpperCasedName) {
    const std::vector<Line> lines = {
        {{1, "P"}, {2, "VISA"}, {3, "10.00"}, {12, "30-Payment"}},
        {{1, "P"}, {2, "Visa "}, {3, "2.50"}, {12, "30-Payment"}},
        {{1, "P"}, {2, " visa"}, {3, "0.25"}, {12, "30-Payment"}},
    };
    for (int report : {43, 45}) {
        SCOPED_TRACE(report);
        journal(lines);
        run(report, kTableJournal, report == 45 ? kKindDepartments : kKindLines);
        std::vector<std::string> types; // the summary's rows of the type, in any spelling
        int32_t visa = 0;
        for (int32_t r = 1; r <= report_row_count(kReportRowsArray); ++r) {
            // Column 12 marks summary rows, which keeps the payment lines of report 43 out of the
            // search. The name is trimmed and upper-cased here too, so a spelling left unmerged
            // would show up as a second entry in types and fail the check.
            if (cell(r, 12) != "total" || upper_text(ltrim(cell(r, 2))).rfind("VISA", 0) != 0)
                continue;
            types.push_back(cell(r, 2));
            visa = r;
        }
        EXPECT_EQ(types, std::vector<std::string>{"VISA"});
        ASSERT_GT(visa, 0);
        EXPECT_EQ(cell(visa, 3), "      3");
        // 10.00 + 2.50 + 0.25 from the three spellings.
        EXPECT_EQ(cell(visa, 4), "     12.75");
    }
}

TEST_F(ReportEngine, TwoTaxGroupsAndTipsLeaveThePaymentsWhole) {
    g_pref_A[kPrefTips] = 1;
    // The tip is both a sale line in department "tip" and field 4 of the payment, so it could be
    // counted twice or taken off the payment. The clerk is spelt in three ways and must still come
    // out as one.
    journal({
        {{1, "A"}, {3, "100.00"}, {9, "1"}, {8, "1"}, {10, "kim"}, {16, "Food"}, {12, "10-Sell"}},
        {{1, "TIP"}, {3, "5.00"}, {4, "5.00"}, {9, "1"}, {10, "Kim"}, {16, "tip"}, {12, "10-Sell"}},
        {{1, "T1"}, {2, "State"}, {3, "100.00"}, {4, "4.00"}, {12, "50-Tax"}},
        {{1, "T2"}, {2, "City"}, {3, "100.00"}, {4, "1.00"}, {12, "50-Tax"}},
        {{1, "P"}, {2, "VISA"}, {3, "105.00"}, {4, "5.00"}, {10, "KIM"}, {12, "30-Payment"}},
    });
    run(45, kTableJournal, kKindDepartments);
    const int32_t payments = find_row(1, "Payments");
    EXPECT_EQ(payments, 10); // head rows 1-9: sales, tips, net, "Tax", two groups, three more
    EXPECT_EQ(cell(payments + 1, 2), "VISA");
    // The tax groups follow their heading in journal order, State first and City second.
    EXPECT_EQ(cell(find_row(1, "Tax") + 2, 2), "City");
    const int32_t clerk = find_row(6, "Clerk Tips");
    ASSERT_GT(clerk, 0);
    EXPECT_EQ(cell(clerk, 2), "kim");
    EXPECT_EQ(cell(clerk, 4), "    100.00");
    EXPECT_EQ(cell(clerk, 5), "      5.00");
    // The three rows compare sales with payments: 100.00 against 105.00 leaves -5.00, and tips of
    // 5.00 on both sides leave 0.00.
    EXPECT_EQ(cell(clerk + 1, 4), "    105.00");
    EXPECT_EQ(cell(clerk + 1, 5), "      5.00");
    EXPECT_EQ(cell(clerk + 2, 4), "     -5.00");
    EXPECT_EQ(cell(clerk + 2, 5), "      0.00");
    EXPECT_EQ(find_row(2, "tip"), 0); // the TIP line is no department
    EXPECT_EQ(g_browser_items, find_row(6, "Total all Tips"));
    g_pref_A[kPrefTips] = 0;
}

TEST_F(ReportEngine, TaxInclusiveHeadHasFourRows) {
    g_taxinclusive = 2;
    journal({{{1, "A"}, {3, "5.00"}, {9, "1"}, {8, "1"}, {16, "D"}, {12, "10-Sell"}},
             {{1, "P"}, {2, "Cash"}, {3, "5.00"}, {12, "30-Payment"}}});
    run(47, kTableJournal, kKindDepartments);
    EXPECT_EQ(cell(4, 6), "Net Sales Total");
    // With the shorter head, the payments begin at row 6, where the test above has them at row 10.
    EXPECT_EQ(cell(6, 1), "Payments");
    EXPECT_NE(find_row(1, "GL Sales Acct."), 0);
    g_taxinclusive = 0;
}

TEST_F(ReportEngine, GroupedSummaries) {
    item({{1, "P1"}, {10, "2.00"}});
    item({{1, "AT"}, {10, "5.00"}});
    // P1 appears under two descriptions and on an adjustment line, AT sells for exactly its cost,
    // and one line has "-" as its key. The summaries below treat each of these differently.
    journal({
        {{1, "P1"},
         {2, "Pie"},
         {3, "5.00"},
         {4, "10.00"},
         {9, "1.5"},
         {10, "Ann"},
         {12, "10-Sell"}},
        {{1, "P1"}, {2, "Pie"}, {4, "0"}, {9, "2"}, {12, "11-Adjust"}},
        {{1, "P1"}, {2, "Big pie"}, {3, "5.00"}, {4, "5.00"}, {9, "1"}, {12, "10-Sell"}},
        {{1, "AT"}, {2, "At cost"}, {3, "5.00"}, {4, "5.00"}, {9, "1"}, {12, "10-Sell"}},
        {{1, "-"}, {4, "1.00"}, {9, "1"}, {12, "10-Sell"}},
        {{1, "T"}, {2, "GST"}, {4, "0.80"}, {10, "Ann"}, {12, "50-Tax"}},
    });
    run(46, kTableJournal, kKindClerks);
    EXPECT_EQ(column(2, 1, 1), (Keys{"Ann"}));
    EXPECT_EQ(cell(1, 3), "      2");
    // The clerk's total takes in the tax line as well as the sale: 10.00 + 0.80 over two lines.
    EXPECT_EQ(cell(1, 4), "     10.80");
    EXPECT_EQ(cell(4, 1), "_ Totals "); // two rows below the group count + 1

    run(49, kTableJournal, kKindItems);
    // The item summary groups by key alone, so both pies fall under P1, with the first
    // description. The "-" line makes no group.
    EXPECT_EQ(column(1, 1, 3), (Keys{"P1", "AT", ""}));
    EXPECT_EQ(cell(1, 2), "Pie");
    EXPECT_EQ(cell(1, 3), "      4"); // 1.5 cut to 1, + 2, + 1
    EXPECT_EQ(cell(1, 12), "Pie");

    run(51, kTableJournal, kKindProfit);
    // The profit summary groups by key and description together, so the two pies are separate. AT
    // earns 5.00 - 5.00 = 0 and gets no row.
    EXPECT_EQ(column(1, 1, 3), (Keys{"P1 -  Pie", "P1 -  Big pie", ""}));
    EXPECT_EQ(cell(1, 4), "      7.00"); // 10.00 - 2.00 x 1.5
    // The quantity 1.5 is cut to 1, and the adjustment of 2 is not added here as it was in the
    // item summary.
    EXPECT_EQ(cell(1, 3), "      1");

    run(85, kTableJournal, kKindDepartments);
    EXPECT_EQ(cell(1, 12).substr(0, 2), "10");
}

TEST_F(ReportEngine, GroupCountsPastThe16BitRange) {
    std::vector<Line> lines;
    // Each quantity fits in 16 bits by itself; the sum, 4 x 12000 = 48000, is above 32,767.
    for (int k = 0; k < 4; ++k)
        lines.push_back({{1, "BULK"}, {4, "1.00"}, {9, "12000"}, {12, "10-Sell"}});
    journal(lines);
    run(49, kTableJournal, kKindItems);
    EXPECT_EQ(report_group(1).count, 48000);
    EXPECT_EQ(cell(1, 3), "  48000");
}

// --- totals ----------------------------------------------------------------------------------

TEST_F(ReportEngine, TotalsRowTakesTotalledNonZeroColumns) {
    // No report is run here: the globals a scan would leave behind are set by hand, and
    // add_browser_totals is called directly.
    g_browser_report = 42;
    set_browser_dimensions(2, kTableJournal);
    // All flags are cleared first, so the three columns switched on below are the ones that can be
    // totalled.
    g_dbtotal_column_A = {};
    g_dbformat_A[4] = kFormatMoney;
    g_dbformat_A[6] = kFormatMoney;
    g_dbformat_A[11] = kFormatMoney;
    for (int c : {4, 6, 11})
        g_dbtotal_column_A[size_t(c)] = 1;
    for (int r = 1; r <= 3; ++r)
        add_browser_line(r, 1, "row");
    // Column 6 is flagged but gets no amount, while column 11 gets one, to tell an empty total
    // from a column that is passed over.
    g_double_total_A[4].add_text("12.34");
    g_double_total_A[11].add_text("9.99");
    add_browser_totals(3);
    EXPECT_EQ(cell(4, 1), "");
    // Three rows, an empty row 4, then the totals on row 5.
    EXPECT_EQ(cell(5, 1), "_ Totals ");
    EXPECT_EQ(cell(5, 4), "     12.34");
    EXPECT_EQ(cell(5, 6), "");  // a zero total stays empty
    EXPECT_EQ(cell(5, 11), ""); // column 11 is never totalled
    EXPECT_EQ(g_browser_items, 4);
    EXPECT_EQ(g_report_record, 42);
}

TEST_F(ReportEngine, FoundLine) {
    ASSERT_EQ(
        platform::create_window(61, platform::WindowKind::Document, {40, 40, 600, 900}, "Reports"),
        0);
    item({{1, "ONE"}});
    searchfolder(0, kItemFolder, 0);
    run(1, kTableItems);
    EXPECT_EQ(g_browserinfo_A[33], "Found : 1");
    run(3, kTableItems);
    // A report that keeps nothing clears the line of the run before instead of showing a count of
    // 0.
    EXPECT_EQ(g_browserinfo_A[33], "");
    g_browser_report_base = 40;
    journal({{{1, "S"}, {3, "1.00"}, {9, "1"}, {12, "10-Sell"}}});
    run(48); // keeps nothing, but the journal report of base 40 counts its kept lines
    EXPECT_EQ(g_browserinfo_A[33], "");
    run(42);
    EXPECT_EQ(g_browserinfo_A[33], "Found : 1");
}

TEST_F(ReportEngine, GeneratedMonthTotalsAgreeToTheCent) {
    // A fixed seed makes the journal the same on each run, so a failure can be repeated.
    std::mt19937 random(11);
    const char* types[] = {"Cash", "VISA", "AMEX", "Check"};
    std::vector<Line> lines;
    // Expected sums are kept in whole cents, so the test adds no rounding error of its own.
    int64_t sales = 0, tax = 0, paid = 0, quantity = 0;
    std::map<std::string, int64_t> departments;
    // The sign is written separately because -5 / 100 is 0 in whole numbers and would lose it; -5
    // becomes -0.05.
    auto money_text = [](int64_t cents) {
        char b[32];
        std::snprintf(b, sizeof b, "%s%lld.%02lld", cents < 0 ? "-" : "",
                      (long long)(std::llabs(cents) / 100), (long long)(std::llabs(cents) % 100));
        return std::string(b);
    };
    for (int day = 1; day <= 30; ++day) {
        for (int s = 0; s < 40; ++s) {
            const int64_t q = 1 + int64_t(random() % 3);
            // Prices run from 0.50 to 49.99, with quantities from 1 to 3.
            const int64_t price = 50 + int64_t(random() % 4950);
            const int64_t line = q * price;
            // Tax of 7 percent, rounded half up to the cent: a line of 150 cents gives (1050 + 50)
            // / 100 = 11.
            const int64_t t = (line * 7 + 50) / 100;
            const std::string dept = "D" + std::to_string(s % 5);
            const std::string stamp = seconds_text(at(2026, 11, day, 9 + s % 10, s));
            lines.push_back({{1, "I" + std::to_string(s)},
                             {3, money_text(price)},
                             {4, money_text(line)},
                             {8, "1"},
                             {9, std::to_string(q)},
                             {12, "10-Sell"},
                             {14, stamp},
                             {16, dept}});
            lines.push_back({{1, "TAX"},
                             {2, "GST"},
                             {3, money_text(line)},
                             {4, money_text(t)},
                             {12, "50-Tax"},
                             {14, stamp}});
            lines.push_back({{1, "P"},
                             {2, types[random() % 4]},
                             {3, money_text(line + t)},
                             {12, "30-Payment"},
                             {14, stamp}});
            sales += line;
            tax += t;
            // Each payment covers its line and tax exactly, so payments must equal sales plus tax
            // at the end.
            paid += line + t;
            quantity += q;
            departments[dept] += line;
        }
    }
    journal(lines);
    auto cents_of = [](const std::string& text) {
        // Turns millionths into the nearest cent: 12.34 is 12,340,000 and gives 1234.
        return (money_text_millionths(text) + 5000) / 10000;
    };

    run(41);
    // One cent is 10,000 millionths. The payment lines must not enter this sum, or it would
    // double.
    EXPECT_EQ(g_double_total_A[5].millionths(), (sales + tax) * 10000);
    EXPECT_EQ(g_integer_total_A[3], quantity);
    const int32_t totals = find_row(1, "_ Totals ");
    ASSERT_GT(totals, 0);
    // The running total was checked above; this checks the text printed from it.
    EXPECT_EQ(cents_of(cell(totals, 5)), sales + tax);

    run(43);
    EXPECT_EQ(cents_of(cell(find_row(5, "Total Payments"), 4)), paid);

    run(45, kTableJournal, kKindDepartments);
    EXPECT_EQ(cents_of(cell(find_row(6, "Total Departments"), 5)), sales);
    EXPECT_EQ(cents_of(cell(find_row(6, "Tax collected"), 5)), tax);
    EXPECT_EQ(cents_of(cell(find_row(6, "Total Payments"), 5)), paid);
    const int32_t first = find_row(1, "Departments");
    for (int k = 1; k <= 5; ++k) {
        // The name is read from the row, so the order of the departments is not assumed. A name
        // the generator did not make would look up as 0 and fail against its amount.
        const std::string dept = cell(first + k, 2);
        EXPECT_EQ(cents_of(cell(first + k, 4)), departments[dept]) << dept;
    }
}

} // namespace
