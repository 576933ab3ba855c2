// Kiosk installations' reporting: printer counts in the session journal, the kiosk report
// export, and the customer-spend rows.
#include "exports_fixture.h"

#include "common/array_numbers.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "drawer/session_files.h"
#include "exchange/kiosk_link.h"
#include "exchange/printer_counts.h"
#include "exchange/report_export.h"
#include "orders/order_numbers.h"
#include "platform/testing_gui.h"
#include "reports/report_rows.h"
#include "shell/commands.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/journal.h"
#include "storage/preferences.h"

namespace {

class PrinterCounts : public ExportsTest {
protected:
    void SetUp() override {
        ExportsTest::SetUp();
        // Clerk and sales folder are written with the counts, in slots 10 and 18 of a journal
        // record.
        g_current_clerk = "E2";
        g_todaysalesfolder = "2026-03";
        g_print1startcount = 1200;
        g_print2startcount = 30;
        g_print1endcount = 1250;
        g_print2endcount = 31;
    }
    // Records 1..n of the open session's journal as "slot 1|slot 2|slot 9|slot 12".
    std::vector<std::string> journal() {
        // The array is emptied and read again from the open journal folder, so the tests see what
        // was saved and not what is still in memory. The records stay loaded afterwards for direct
        // calls of journal_field(). A journal that cannot be read gives an empty list.
        dyn_empty(kSessionJournalArray);
        std::vector<std::string> out;
        if (read_session(gSession_A[0], kOpenJournalFolder) != 0) return out;
        for (int32_t r = 1; r <= dyn_rows(kSessionJournalArray); ++r)
            out.push_back(journal_field(r, 1) + "|" + journal_field(r, 2) + "|" +
                          journal_field(r, 9) + "|" + journal_field(r, 12));
        return out;
    }
};

TEST_F(PrinterCounts, TheSessionStartJournalsThreeRecordsAndTheDaysEndTwo) {
    // The start writes an empty record ahead of the two counts, and the day's end adds its two
    // behind them, which makes five. The counts are journaled with a leading blank, 1200 as "
    // 1200".
    ASSERT_EQ(vusk_printercounts(), 0);
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "|||",
                             "Printer1|Printer1 Start Count| 1200|91-Print Start",
                             "Printer2|Printer2 Start Count| 30|91-Print Start",
                         }));
    ASSERT_EQ(vusk_endprintercounts(), 0);
    const std::vector<std::string> all = journal();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[3], "Printer1|Printer1 End Count| 1250|91-Print End");
    EXPECT_EQ(all[4], "Printer2|Printer2 End Count| 31|91-Print End");
    // Journal records are numbered from 1, so record 4 is all[3], the first end count. This reads
    // the array that the last journal() call loaded.
    EXPECT_EQ(journal_field(4, 10), "E2");
    EXPECT_EQ(journal_field(4, 18), "2026-03");
}

TEST_F(PrinterCounts, OnlyAKioskInstallationWithThePreferenceRecordsThem) {
    struct Case {
        int16_t link;
        int32_t preference;
        bool recorded;
    } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}};
    // Link and preference are both needed; each of the two refused cases lacks just one of them.
    for (const Case& c : cases) {
        g_doVUSK = c.link;
        g_pref_A[kPrefPrinterCounts] = c.preference;
        EXPECT_EQ(printer_counts_recorded(), c.recorded);
    }
}

TEST_F(PrinterCounts, TheKioskExportLeavesPositionSixOutOfHeaderAndRows) {
    write_record(kItemFolder, "1001",
                 {{1, "1001"},
                  {2, "Caf\x8e"},
                  {3, "2.50"},
                  {4, "1.10"},
                  {8, "1"},
                  {9, "12"},
                  {15, "Drinks"},
                  {50, "x50"}});
    // Labels go to the same eight fields that the item record fills, so a label and its value can
    // be matched in the export.
    for (int f : {1, 2, 3, 4, 8, 9, 15, 50})
        set_field_label(f, 1, "I" + std::to_string(f));
    const std::string sold = seconds_text(seconds_at(2026, 3, 13, 15));
    // The rows try a number with a trailing blank, a text with leading blanks and a CR inside, a
    // sale and a purchase code, and rows that start with blanks and a dash instead of an item
    // number.
    set_report(41, "Item Sales",
               {{"1001 ", "  Big\rCoffee", "2", "5.00", "", "C1", sold, "", "", "", "", "10-Sell"},
                {"1001", "", "", "", "", "", "", "", "", "", "", "20-Buy"},
                {"   -", "total"},
                {"  -", "", "", "", "", "", "", "", "", "", "", "10-Sell"}});
    const std::string path = home + "/kiosk.txt";
    platform::test_push_panel_answer(path);
    EXPECT_EQ(export_vuskreport(0, 41), 0);
    EXPECT_EQ(file_bytes(path), golden("kiosk_report41.txt"));

    // Column 6 moved to position 7: position 6 (now column 7) is left out, column 6 written.
    g_browser_columns_A[6] = 7;
    g_browser_columns_A[7] = 6;
    platform::test_push_panel_answer(path);
    EXPECT_EQ(export_vuskreport(0, 2), 0);
    const std::string text = file_bytes(path);
    // For report 2 the header line ends right after "Barcode Field", without the item labels that
    // report 41 carries.
    EXPECT_EQ(text.substr(0, text.find('\r')),
              "C1\tC2\tC3\tC4\tC5\tC6\tC8\tC9\tC10\tC11\tC12\tBarcode Field\t");
    EXPECT_NE(text.find("\r1001 \tBig Coffee\t2\t5.00\t\tC1\t"), std::string::npos);
    // The barcode sets the number between asterisks just as the row has it, trailing blank
    // included.
    EXPECT_NE(text.find("*1001 *\t"), std::string::npos);

    platform::test_push_panel_answer(""); // cancelled
    EXPECT_EQ(export_vuskreport(0, 41), kNothingExported);
}

TEST_F(PrinterCounts, CommandThreeThousandExportsReport41) {
    // The browser starts on report 2, so finding 41 afterwards shows that the command itself chose
    // the report.
    set_report(2, "Items", {{"1001"}});
    const std::string path = home + "/k.txt";
    platform::test_push_panel_answer(path);
    queue_command(kKioskReportCommand);
    // The queued command runs only here, and its export asks for a path at once, so the panel
    // answer has to be queued before this call.
    menu_actions();
    EXPECT_EQ(g_browser_report, 41);
    EXPECT_NE(file_bytes(path).find("I50\t"), std::string::npos);
}

TEST_F(PrinterCounts, CustomerSpendRowsFollowRowN) {
    set_report(10, "Customers", {});
    vusk_report_build(9, 20); // another kind: nothing
    EXPECT_EQ(g_browser_items, 0);
    // With 20 as the row to follow, the title goes to row 21 and the four figures to rows 22 to
    // 25, and the item count becomes 26. A figure row holds its label in slot 2, the amount in
    // slot 4 and VUSK1 to VUSK4 in slot 12.
    vusk_report_build(10, 20);
    EXPECT_EQ(g_browser_items, 26);
    EXPECT_EQ(report_text(kReportRowsArray, 21, 1), "Customer Spends");
    // The expected text is made with the current g_dollar setting, so the check does not rest on
    // how a zero amount looks.
    const std::string zero = format_number(g_dollar, 0);
    const char* labels[] = {"Merchandise Customer Spend", "Photo Customer Spend",
                            "Average Customer Spend", "Average item per Customer"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(report_text(kReportRowsArray, 22 + i, 2), labels[i]);
        EXPECT_EQ(report_text(kReportRowsArray, 22 + i, 4), zero);
        EXPECT_EQ(report_text(kReportRowsArray, 22 + i, 12), "VUSK" + std::to_string(i + 1));
    }
}

} // namespace
