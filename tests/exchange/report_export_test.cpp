// The report export file: reports printed one after another into one buffer, the day-end
// trailer, and the file written whole (or not at all).
#include "exports_fixture.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "drawer/reconcile.h"
#include "drawer/session_files.h"
#include "exchange/report_export.h"
#include "platform/files.h"
#include "platform/geometry.h"
#include "platform/testing.h"
#include "reports/report_rows.h"
#include "storage/field_grid.h"
#include "storage/journal.h"
#include "storage/preferences.h"

namespace {

// Gives the tests a known item, field labels, shop preferences, version and session day. Each test
// fills one or more reports and prints them with export_browserdata.
class ReportExport : public ExportsTest {
protected:
    void SetUp() override {
        ExportsTest::SetUp();
        // Item 1001 is the record that two rows of item_sales name. Its fields hold distinct
        // values, so a value printed in the wrong column shows up in the golden file.
        write_record(kItemFolder, "1001",
                     {{1, "1001"},
                      {2, "Coffee"},
                      {3, "2.50"},
                      {4, "1.10"},
                      {8, "1"},
                      {9, "12"},
                      {15, "Drinks"},
                      {50, "x50"}});
        for (int f : {1, 2, 3, 4, 8, 9, 15, 50})
            set_field_label(f, 1, "I" + std::to_string(f));
        // The hex escape ends at the space, so the name holds one byte above 127. The golden
        // comparison is by bytes and would show any re-encoding of it.
        g_prefstring_A[kPrefCompanyName] = "Caf\x8e Lorvik";
        g_prefstring_A[kPrefEmail] = "shop@example.com";
        g_prefstring_A[kPrefFax] = "555-0100";
        g_version = "7.1";
        g_session_day = 5;
    }

    // Report 41 with skipped rows, a moved column, a column outside 1-12, leading blanks, a CR,
    // a sale line with and without its item, and a purchase line.
    void item_sales() {
        const std::string sold = seconds_text(seconds_at(2026, 3, 13, 15));
        set_report(
            41, "Item Sales",
            {{"1001 ", "  Big\rCoffee", "2", "5.00", "", "C7", sold, "x", "", "", "", "10-Sell"},
             {"   -", "total"},
             {"", "gap"},
             {"9999", "", "", "", "", "", " 0", "", "", "", "", "10-Sell"},
             {"1001", "", "", "", "", "", "", "", "", "", "", "20-Buy"}});
        // Position 10 is mapped to 15, outside 1-12, and positions 11 and 12 are exchanged.
        g_browser_columns_A[10] = 15;
        g_browser_columns_A[11] = 12;
        g_browser_columns_A[12] = 11;
    }
    // Report 48: its column 7 is written as it stands.
    void payments() {
        // 3700000000 is beyond a signed 32-bit integer (2147483647) but fits an unsigned one, and
        // it has a leading blank.
        set_report(48, "Payments",
                   {{"Cash", "", "", "", "", "", " 3700000000", "", "", "", "", "30-Payment"}});
    }
};

TEST_F(ReportExport, TwoReportsAndTheReconciledKioskTrailerMakeOneFile) {
    g_vusk_enabled = 1;
    g_print1startcount = 1200;
    g_print1endcount = 1250;
    g_print2startcount = 30;
    g_print2endcount = 31;
    g_drawer_reconciled = 1;
    g_payment_type_A[1] = "Cash";
    g_payment_type_A[2] = "Visa";
    // Entry 35 has 10 taken against 12.5 counted, a difference of 2.5.
    g_payment_amount_A[35] = 10;
    g_reconcilepayamount_A[35] = 12.5;
    g_payment_amount_A[47] = 0.40; // counted 0: three fields, no variance
    g_total_reconcile = 12.5;
    g_variance_amount = -0.40;
    g_reconcile_otherpayment_total = 2.5;

    item_sales();
    // With 0 as first argument the report is only added to g_export_buffer, so no file name is
    // needed. The call with 1 adds the last report, writes the file and empties the buffer.
    EXPECT_EQ(export_browserdata(0, ""), 0);
    payments();
    EXPECT_EQ(export_browserdata(1, "S-7-260314.txt"), 0);

    EXPECT_EQ(file_bytes(folder_file(kStationFolder, "S-7-260314.txt")),
              golden("day_end_reconciled.txt"));
    EXPECT_TRUE(g_export_buffer.empty());
}

TEST_F(ReportExport, FourCallsWithoutReconciliationMakeOneFileWithOneTrailer) {
    for (int call = 1; call <= 4; ++call) {
        payments();
        EXPECT_EQ(export_browserdata(call == 4 ? 1 : 0, "S-7-260314.txt"), 0);
        // The file must not exist until the fourth call, which passes 1.
        if (call < 4) {
            EXPECT_FALSE(platform::path_exists(folder_file(kStationFolder, "S-7-260314.txt")));
        }
    }
    EXPECT_EQ(file_bytes(folder_file(kStationFolder, "S-7-260314.txt")),
              golden("day_end_four_reports.txt"));
}

TEST_F(ReportExport, AFailedWriteLeavesNoFileAndSaysSo) {
    payments();
    // The failure is set for the next durable step, counted from the steps already done. Any
    // durable write placed between this line and the export would take the failure instead.
    platform::test_fail_at_durable_step(platform::test_durable_steps() + 1, platform::kDiskFullErr);
    EXPECT_EQ(export_browserdata(1, "S-7-260314.txt"), platform::kDiskFullErr);
    EXPECT_FALSE(platform::path_exists(folder_file(kStationFolder, "S-7-260314.txt")));
    EXPECT_NE(console().find("S-7-260314.txt"), std::string::npos);
    EXPECT_TRUE(g_export_buffer.empty()); // the next day-end file starts afresh
}

TEST_F(ReportExport, NoNameOrNothingPrintedWritesNothing) {
    payments();
    // An empty name gives kNothingExported even though a report is waiting, and the buffer is
    // dropped so that it can't leak into a later file.
    EXPECT_EQ(export_browserdata(1, ""), kNothingExported);
    EXPECT_TRUE(g_export_buffer.empty());
}

} // namespace
