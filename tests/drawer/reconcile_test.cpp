// Drawer reconciliation in window 35: the counted column against the session's totals, exact to
// the smallest unit of the money whatever its decimals, and the printed report's rows.
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "drawer/drawer_fixture.h"
#include "drawer/reconcile.h"
#include "drawer/session_files.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/print.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/main_loop.h"
#include "storage/journal.h"
#include "storage/preferences.h"
#include "support/print_capture.h"

#include <algorithm>
#include <filesystem>

namespace {

// Sets up a drawer whose right count is known in advance, with two decimals as the usual money
// format. The tests fill in the counted column, reconcile, and compare the texts in the window and
// the totals behind it with amounts worked out by hand.
class Reconcile : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        g_dollar = "#######.##";
        g_round_decimals = 2;
        g_currency = "$";
        // The cash that should be in the drawer is 100 at the start, plus 250 taken, less 20 paid
        // out: 330. The 80 on Visa belongs to the other payments, and the 40 of store charges to
        // neither.
        g_starting_cash_in_drawer = 100;
        g_payment_amount_A[47] = 250;
        g_payment_amount_A[35] = 80;
        g_payment_amount_A[49] = 40;
        g_payment_amount_A[50] = -20;
    }
    // DrawerTest does not reset the money format, so a mask with three decimals or none would
    // reach the next test if it were not put back here.
    void TearDown() override {
        g_dollar = "#######.##";
        g_round_decimals = 2;
        DrawerTest::TearDown();
    }
    std::string field(int f) { return platform::control_text(kReconcileWindow, f); }
    void count(int f, const std::string& text) { type_into(kReconcileWindow, f, text); }
};

// Counts exactly the 330 expected and wants every variance to read as a clean zero in each money
// format. A remainder from rounding would show up in the texts or in the totals checked at the
// end.
TEST_F(Reconcile, AMatchingDrawerHasNoVarianceWithAnyDecimals) {
    struct Mask {
        const char* mask;
        int16_t decimals;
        std::string zero;
    };
    const Mask masks[] = {
        {"#######.##", 2, "0.00"}, {"######.###", 3, "0.000"}, {"##########", 0, "0"}};
    for (const Mask& m : masks) {
        g_dollar = m.mask;
        g_round_decimals = m.decimals;
        MakeReconcileWindow();
        // Formatted with the mask under test, and trimmed because format_number may pad on the
        // left.
        EXPECT_EQ(field(71), ltrim(format_number(g_dollar, 80))) << m.mask;
        EXPECT_EQ(field(73), ltrim(format_number(g_dollar, 40))) << "receivable";
        count(51, "3"); // 3 x 100
        count(54, "3"); // 3 x 10
        // The first press turns the counts into amounts. The second meets those amounts and must
        // leave them alone, so every figure has to come out the same.
        for (int press = 1; press <= 2; ++press) {
            click(kReconcileWindow, 1);
            EXPECT_EQ(field(66), ltrim(format_number(g_dollar, 330))) << m.mask << press;
            EXPECT_EQ(field(74), m.zero) << m.mask << " cash variance, press " << press;
            EXPECT_EQ(field(87), m.zero) << m.mask << " other variance, press " << press;
            EXPECT_EQ(field(88), m.zero) << m.mask << " total variance, press " << press;
        }
        EXPECT_EQ(g_variance_amount, 0);
        EXPECT_EQ(g_reconcile_otherpayment_total, 0);
        EXPECT_EQ(g_drawer_reconciled, 1);
        // Each mask needs a window built under its own format, so this one is closed and its flag
        // cleared before the next.
        platform::close_window(kReconcileWindow);
        g_windowopen_A[kReconcileWindow] = 0;
    }
}

TEST_F(Reconcile, CountsBecomeAmountsOnceAndTypedAmountsStayAmounts) {
    struct Case {
        int field;
        const char* typed;
        int16_t region;
        double adds;
    };
    // The region changes what a piece is worth: seven in field 59 make 1.75 at 0.25 each in region
    // 0, but 1.40 at 0.20 each in region 3. Five in field 63 make 5 in region 0 and 0.05 in region
    // 4. "12.50" is taken as an amount and not as a count, and a negative count adds nothing.
    const Case cases[] = {
        {51, "3", 0, 300},       {59, "7", 0, 1.75}, {59, "7", 3, 1.40}, {63, "5", 0, 5},
        {63, "5", 4, 0.05},      {62, "9", 0, 0.09}, {62, "9", 3, 0.18}, {52, "12.50", 0, 12.50},
        {65, "41.37", 0, 41.37}, {64, "-3", 0, 0},
    };
    for (const Case& c : cases) {
        g_pref_A[kPrefRegion] = c.region;
        MakeReconcileWindow();
        count(c.field, c.typed);
        // Calls the handler directly, without a click or a pass of the main loop.
        handle_reconcile(1);
        EXPECT_DOUBLE_EQ(g_actualcash_onhand, c.adds) << c.field << " " << c.typed;
        // The field that held 3 now stands for 300. Were it taken for a count again, it would come
        // to 300 x 100 = 30,000.
        handle_reconcile(1);
        EXPECT_DOUBLE_EQ(g_actualcash_onhand, c.adds) << "again: " << c.field << " " << c.typed;
        platform::close_window(kReconcileWindow);
        g_windowopen_A[kReconcileWindow] = 0;
    }
}

TEST_F(Reconcile, StoreChargesAndPaidOutKeepOutOfTheOtherPayments) {
    MakeReconcileWindow();
    count(51, "3");
    count(54, "3");
    // The field already holds its calculated amount when the window opens, and type_into would not
    // replace it.
    platform::set_control_text(kReconcileWindow, 35, "");
    count(35, "75"); // five short on Visa
    handle_reconcile(1);
    // 75 counted against 80 calculated is five short. The store charges of 40 and the 20 paid out
    // would spoil this figure if they were counted among the other payments. The cash agrees, so
    // the total variance is the same -5.00.
    EXPECT_EQ(field(87), "-5.00");
    EXPECT_EQ(field(74), "0.00");
    EXPECT_EQ(field(88), "-5.00");
    EXPECT_DOUBLE_EQ(g_total_reconcile, 75);
    EXPECT_DOUBLE_EQ(g_reconcile_payment_total, 80);
}

// What the counting found is kept with the closed session: its archive holds the calculated
// totals and, after them, the counted amounts, the cash counted and the variances; a session
// closed without counting keeps none.
TEST_F(Reconcile, TheCloseKeepsTheCountedDrawerInTheSessionsArchive) {
    // The payments file counts its entries from 1, so cash, entry 47, is at index 46 here.
    std::vector<std::string> payments(148, "");
    payments[46] = " 250"; // cash
    payments[34] = " 80";  // Visa
    payments[48] = " 40";  // store charge
    write_list(kActiveOrdersFolder, kPaymentsFile, payments);
    // Lists the history folder afresh at each call. The name "x" need not exist, since path_of
    // also gives the place of a missing file. The names are sorted because a directory iterator
    // promises no order.
    const auto archives = [this] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(
                 std::filesystem::path(path_of(kHistoryFolder, "x")).parent_path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    MakeReconcileWindow();
    count(51, "3");
    count(54, "4"); // 340: ten over
    platform::set_control_text(kReconcileWindow, 35, "");
    count(35, "75"); // five short on Visa
    click(kReconcileWindow, 1);
    click(kReconcileWindow, 90); // Close Session
    // The click only queues the closing; this carries it out.
    menu_actions();
    // Has to stop the test on failure, because the first name is used right after it.
    ASSERT_EQ(archives().size(), 1u);
    const std::vector<std::string> kept = list_entries(kHistoryFolder, archives()[0], 250);
    // The cash is 340 against 330, ten over, and Visa is 75 against 80, five short, so the total
    // variance is 10 - 5 = 5.00. The list read above has to be long enough for the highest entry
    // named here, since each is indexed directly.
    const std::pair<int, const char*> wants[] = {
        {47, " 250"},
        {35, " 80"},
        {kKeptReconciled, "Reconciled"},
        {kKeptStartingCash, "100.00"},
        {kKeptCountedCurrency, "340.00"},
        {kKeptCashVariance, "10.00"},
        {kKeptCalculatedOther, "80.00"},
        {kKeptCountedOther, "75.00"},
        {kKeptOtherVariance, "-5.00"},
        {kKeptTotalVariance, "5.00"},
        {kKeptCountedBase + 47, "250.00"},
        {kKeptCountedBase + 35, "75.00"},
        {kKeptCountedBase + 50, "-20.00"},
    };
    for (const auto& [entry, want] : wants)
        EXPECT_EQ(ltrim(kept[size_t(entry - 1)]), ltrim(want)) << "entry " << entry;

    ClearDrawer(); // the next session, closed without counting
    const std::vector<std::string> names = archives();
    ASSERT_EQ(names.size(), 2u);
    int reconciled = 0;
    // Looks at both archives and counts the marks without assuming which name sorts first. The
    // mark is the last entry asked for, hence the index one below its number.
    for (const std::string& name : names)
        reconciled += list_entries(kHistoryFolder, name, kKeptReconciled)[kKeptReconciled - 1] ==
                      "Reconciled";
    EXPECT_EQ(reconciled, 1) << "only the counted session keeps a reconciliation";
}

// The four buttons stay disabled until the first reconcile, and until then the total variance
// shows "---", which cannot be mistaken for the 0.00 of a drawer that agrees.
TEST_F(Reconcile, ButtonsAfterTheFirstReconcileAndTheirCommands) {
    MakeReconcileWindow();
    for (int b : {82, 83, 89, 90})
        EXPECT_FALSE(platform::control_enabled(kReconcileWindow, b)) << b;
    EXPECT_EQ(field(88), "---");
    click(kReconcileWindow, 1);
    for (int b : {82, 83, 89, 90})
        EXPECT_TRUE(platform::control_enabled(kReconcileWindow, b)) << b;
    press(kReconcileWindow, 27);
    EXPECT_EQ(window_state(kReconcileWindow), 0);
}

TEST_F(Reconcile, TheReportSumsItsOwnRowsAndLeavesTheCountedTotal) {
    g_payment_type_A[1] = "Cash";
    g_payment_type_A[2] = "Visa";
    g_payment_type_A[16] = "Paid Out";
    // An arbitrary amount that the report's own sum must not overwrite.
    g_total_reconcile = 12.34;
    const auto rows = reconcile_report_rows();
    // Stops the test before the rows are indexed if the report is shorter than expected.
    ASSERT_GE(rows.size(), 13u);
    EXPECT_EQ(rows[6].label, "Starting Cash ");
    EXPECT_EQ(rows[6].amount, "100.00");
    EXPECT_EQ(rows[7].label, "Visa");
    EXPECT_EQ(rows[8].label, "Cash");
    EXPECT_EQ(rows[9].label, "Paid Out");
    EXPECT_EQ(rows[11].label, "Total Payments");
    // 250 cash + 80 Visa - 20 paid out = 310. The starting cash of 100 has its own row and is not
    // in this sum, and neither are the store charges of 40.
    EXPECT_EQ(rows[11].amount, "310.00") << "cash and paid out in, store charges out";
    EXPECT_DOUBLE_EQ(g_total_reconcile, 12.34);

    // Payment types without an amount get no row, so the total moves up three places, from row 11
    // to row 8.
    g_payment_amount_A.fill(0);
    const auto empty = reconcile_report_rows();
    EXPECT_EQ(empty[8].label, "Total Payments") << "after the starting cash and a blank row";
    EXPECT_EQ(empty[8].amount, "0.00");
}

// Print makes a print job of the report on the report printer, a sheet or the receipt roll,
// every word inside the page; the computer's and the account's names stay off the paper.
TEST_F(Reconcile, PrintIsAJobOnTheReportPrinterWithoutTheComputerOrAccount) {
    g_payment_type_A[1] = "Cash";
    g_drawer_reset_date = "12/19/26 17:42:13";
    start_pdf_printing(home + "/printed", "Office");
    CFPrefsSetAppValue("POSPrinter", std::string("Receipt"));
    CFPrefsSetAppValue("FullPagePrinter", std::string("Office"));
    struct Case {
        int32_t report_printer;
        int32_t receipt_printer; // preference 63
        double width;
    } cases[] = {{1, 1, 612}, {0, 4, 226.77}};
    // The width tells which paper was used. At 72 points to the inch, 612 is a sheet 8.5 inches
    // wide and 226.77 is a roll of 80 mm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        g_reportprinter = c.report_printer;
        g_pref_A[kPrefReceiptPrinter] = c.receipt_printer;
        MakeReconcileWindow();
        click(kReconcileWindow, 1);
        // The list of jobs keeps growing over both cases, so the check is for one more job than
        // before.
        const size_t before = platform::test_printed_jobs().size();
        click(kReconcileWindow, 82); // Print
        main_loop_pass();
        ASSERT_EQ(platform::test_printed_jobs().size(), before + 1);
        const std::string pdf = platform::test_printed_jobs().back().path;
        const std::string text = pdf_text(pdf);
        for (const char* want : {"Starting Cash", "100.00", "Total Payments", "Cash Variance"})
            EXPECT_NE(text.find(want), std::string::npos) << want << " in\n" << text;
        for (const std::string& name : {platform::machine_name(), platform::user_short_name()})
            if (!name.empty()) {
                EXPECT_EQ(text.find(name), std::string::npos) << name;
            }
        const PdfPage page = pdf_words(pdf, 1);
        EXPECT_NEAR(page.width, c.width, 0.5);
        for (const PdfWord& w : page.words)
            EXPECT_LE(w.right, page.width) << w.text;
        // The session's start, its date and time, on the one line of its row.
        double start_top = -1, time_top = -2;
        for (const PdfWord& w : page.words) {
            if (w.text == "start") start_top = w.top;
            if (w.text == "17:42:13") time_top = w.top;
        }
        EXPECT_NEAR(time_top, start_top, 1) << "the start time shares the line of its label";
        // Escape closes the window, so the next case builds its own under the other printer
        // setting.
        press(kReconcileWindow, 27);
    }
    stop_pdf_printing();
}

} // namespace
