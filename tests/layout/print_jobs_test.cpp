// The print-job runner: dialog or none, the answer, steering to the assigned printer, the end of
// every job, and page counts.
#include "print_fixture.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/loop_requests.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "common/tender_state.h"
#include "layout/print_jobs.h"
#include "platform/testing_gui.h"
#include "storage/cell_tables.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/tender_entry.h"

using namespace print_test;
using platform::make_rect;

namespace {

// Gives most tests here one small job that is known to print; each then changes a single condition
// before calling newPrint.
class PrintJobs : public PrintTest {
protected:
    // A record layout on the items tab: cell 2 shows the item's description.
    void record_job() {
        // Set-up leaves the sales order tab in front, so the tab has to be changed for a record
        // layout.
        gAT = 1;
        CFIndexSet(1, 2, "Widget Deluxe");
        place(2, 1, make_rect(40, 40, 60, 300));
        gprintRoutine = kPrintRecordLayout;
        // Number 1 leads to the name stored under "FullPagePrinter", which set-up makes "Office".
        g_selectedprinter = 1;
    }
};

// No answer is queued, and the dialog then counts as accepted. Besides the page itself, the test
// checks what the job leaves behind: the done flag raised for the after-print steps, the printing
// flag lowered, and window 1 in front again.
TEST_F(PrintJobs, AnAcceptedDialogPrintsThePagesAndEndsTheJob) {
    record_job();
    newPrint("Print Record", 0);
    EXPECT_EQ(asked("print"), 1);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].printer, "Office");
    EXPECT_EQ(jobs()[0].result, 0);
    EXPECT_EQ(pdf_pages(last_pdf()), 1);
    EXPECT_NE(pdf_text(last_pdf()).find("Widget Deluxe"), std::string::npos);
    EXPECT_EQ(g_done_printing, 1);
    EXPECT_EQ(g_print, 0);
    EXPECT_EQ(gAA, 1);
}

TEST_F(PrintJobs, ACancelledDialogPrintsNothingAndQueuesTheReset) {
    record_job();
    // Button 2 is Cancel. It must be queued before newPrint, which asks during the call. A
    // cancelled job queues a command and leaves the done flag at 0, so the after-print steps are
    // not started.
    platform::test_push_button_answer(2);
    newPrint("Print Record", 0);
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(g_menuNum, kPrintSettingsDone);
    EXPECT_EQ(g_done_printing, 0);
}

// Skipping the dialog for an ordinary print takes both the preference and the automatic request;
// the second and third rows each lack one of them. The drawer print and the remote printer skip it
// with both off.
TEST_F(PrintJobs, AutomaticDrawerAndRemotePrintsSkipTheDialog) {
    struct Case {
        int16_t routine;
        int32_t printer;
        int auto_pref;
        int16_t auto_post;
        bool dialog;
    } cases[] = {
        {kPrintRecordLayout, 1, 1, 1, false},  // asked to print without dialog
        {kPrintRecordLayout, 1, 0, 1, true},   // preference 52 off
        {kPrintRecordLayout, 1, 1, 0, true},   // not an automatic request
        {kPrintDrawerOpening, 0, 0, 0, false}, // the drawer print never asks
        {kPrintRecordLayout, 3, 0, 0, false},  // a remote printer without a modifier key
    };
    // Printer number 3 looks up this name. With nothing stored there the last row would bring up
    // the set-up question instead of printing.
    CFPrefsSetAppValue("Remote2Printer", std::string("Receipt"));
    for (const Case& c : cases) {
        platform::test_clear_asked_dialogs();
        platform::test_clear_printed_jobs();
        // This also sets the routine and the printer, so it has to come before the two lines that
        // take them from the row.
        record_job();
        gprintRoutine = c.routine;
        g_selectedprinter = c.printer;
        g_pref_A[kPrefAutoPrintWhenPosting] = c.auto_pref;
        g_autoprint_post = c.auto_post;
        newPrint("Job", 1);
        EXPECT_EQ(asked("print"), c.dialog ? 1 : 0) << c.routine << "/" << c.printer;
        EXPECT_EQ(jobs().size(), 1u);
        // The automatic request serves one job: it is back at 0 even when the dialog was shown, so
        // it cannot carry over to the next print.
        EXPECT_EQ(g_autoprint_post, 0);
    }
}

// A missing printer name is a set-up question, not a printer error, so only the first alert may
// appear. Cancelling it drops the job before anything is marked as done.
TEST_F(PrintJobs, APrinterNumberWithoutAPrinterAsksAndCancelDropsTheJob) {
    record_job();
    g_selectedprinter = 2;                // nothing stored under "RemotePrinter"
    platform::test_push_button_answer(2); // Cancel the set-up question
    newPrint("Print Record", 0);
    EXPECT_TRUE(alert_said("Your printer preferences have not been setup."));
    EXPECT_FALSE(alert_said("Printer error"));
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(g_done_printing, 0);
    EXPECT_EQ(g_printersinstalled, 0);
}

TEST_F(PrintJobs, APrinterNoLongerListedDropsTheJobSilently) {
    record_job();
    // The name is stored, but no listed printer has it. Unlike an empty preference, this raises no
    // question and no alert.
    CFPrefsSetAppValue("FullPagePrinter", std::string("Gone"));
    newPrint("Print Record", 0);
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(asked("alert"), 0);
    EXPECT_EQ(g_done_printing, 0);
}

// Here the job gets as far as an error, so unlike the dropped jobs above it still raises the done
// flag and clears the form flag. The alert count of 1 guards against the same failure being
// reported at several steps.
TEST_F(PrintJobs, NoPrinterAtAllIsReportedOnceAndStillEndsTheJob) {
    record_job();
    platform::test_set_printers({}, "");
    // Without this the job would still go to the fixture's PDF folder and never miss a printer.
    g_print_pdf_folder.clear();
    g_printersinstalled = 0; // as start-up leaves it when the desktop lists no printer
    newPrint("Print Record", 0);
    EXPECT_TRUE(alert_said("Printer error -30880"));
    EXPECT_TRUE(alert_said("An installed printer cannot be found."));
    EXPECT_EQ(asked("alert"), 1);
    EXPECT_EQ(g_done_printing, 1);
    EXPECT_EQ(g_print_form, 0);
}

TEST_F(PrintJobs, PrintingToAPdfFileInTheRealDialogNeedsNoPrinter) {
    record_job();
    platform::test_set_printers({}, "");
    g_print_pdf_folder.clear();
    g_printersinstalled = 0;
    // With scripted answers off a real dialog opens, so the Return key has to be arranged before
    // newPrint starts waiting in it.
    platform::test_script_dialogs(false);
    platform::test_key_into_next_dialog(13); // the dialog offers a PDF file: Print
    newPrint("Print Record", 0);
    platform::test_script_dialogs(true); // an error alert is recorded, not shown
    // The job may finish after newPrint returns. Events are pumped until the first job is
    // recorded, and at most 300 times, so a job that never arrives fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 300 && jobs().empty(); ++i)
        platform::test_pump_events(10);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].result, 0);
    EXPECT_EQ(asked("alert"), 0);
    EXPECT_EQ(jobs()[0].path, documents + "/Print Record.pdf");
    EXPECT_NE(pdf_text(jobs()[0].path).find("Widget Deluxe"), std::string::npos);
    EXPECT_EQ(g_last_print_result, 0);
}

// next_line is one past the last order line, so 25 means 24 lines and one page, while 26 means 25
// lines and already a second page. Lines per page of 0, -4 or 150 still give 2 pages for 49 lines.
// With receipt printer 4 the count follows copies instead: 3 for the preference, 2 when a card is
// paid through the processor, never below 1, and just 1 on a remote printer. The purchase order's
// 999 lines at 10 a page stop at 25.
TEST_F(PrintJobs, PageCounts) {
    struct Case {
        const char* what;
        int16_t routine;
        int16_t mode;
        int32_t next_line;
        int16_t lines_per_page;
        int receipt_printer; // preference 63
        int copies;          // preference 187
        int16_t card;
        int processor; // preference 33
        int32_t printer;
        int expected;
    } cases[] = {
        {"24 lines on 25 a page", kPrintForm, 0, 25, 25, 1, 0, 0, 0, 0, 1},
        {"25 lines on 25 a page", kPrintForm, 0, 26, 25, 1, 0, 0, 0, 0, 2},
        {"lines per page 0", kPrintForm, 0, 50, 0, 1, 0, 0, 0, 0, 2},
        {"lines per page negative", kPrintForm, 0, 50, -4, 1, 0, 0, 0, 0, 2},
        {"lines per page above 100", kPrintForm, 0, 50, 150, 1, 0, 0, 0, 0, 2},
        {"purchase orders stop at 25", kPrintForm, 1, 1000, 10, 1, 0, 0, 0, 1, 25},
        {"copies preference", kPrintForm, 0, 3, 25, 4, 3, 0, 0, 0, 3},
        {"card receipt copies", kPrintForm, 0, 3, 25, 4, 1, 1, 1, 0, 2},
        {"no card, no copies", kPrintForm, 0, 3, 25, 4, 0, 0, 1, 0, 1},
        {"remote printer", kPrintForm, 0, 3, 25, 4, 3, 1, 1, 2, 1},
        {"record layout", kPrintRecordLayout, 0, 90, 25, 1, 0, 0, 0, 0, 1},
        {"drawer print", kPrintDrawerOpening, 0, 90, 25, 1, 0, 0, 0, 0, 1},
        {"report of 0 rows", kPrintReportList, 0, 0, 25, 1, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const int session = platform::create_print_session();
        platform::PageFormat format;
        // Window 1 is used for every row, so what an earlier row left for it is dropped before a
        // new page format is set up.
        forget_print_job_windows();
        ASSERT_EQ(MySetupPageFormatForPrinting(session, 1, format), 0);
        gprintRoutine = c.routine;
        gSM = c.mode;
        g_next_item_to_add = c.next_line;
        g_invoice_print_form = 2;
        cell_at(kFormLoadMarkerCell, 0, 92) = 0; // loaded at the count: lines per page from cell 90
        wfield_at(kLinesPerPageCell, 0, 92) = c.lines_per_page;
        g_pref_A[kPrefReceiptPrinter] = c.receipt_printer;
        g_pref_A[kPrefReceiptCopies] = c.copies;
        g_creditcardpayment = c.card;
        g_pref_A[kPrefCardProcessor] = c.processor;
        g_selectedprinter = c.printer;
        g_active_report_tab = 9;
        gDBCount_A[9] = 0;
        EXPECT_EQ(MyGetDocumentNumPagesInDoc(1), c.expected) << c.what;
        platform::release_print_session(session);
    }
    EXPECT_EQ(MyGetDocumentNumPagesInDoc(77), 0); // a window without a page format
}

// Seven rows with no columns leave nothing to measure a line by. Height and rows per page must
// still come out as at least 1, since a division by either would fail at 0. The checks are lower
// bounds because the exact figures depend on the page.
TEST_F(PrintJobs, ReportRowsPerPageStayAboveZero) {
    const int session = platform::create_print_session();
    platform::PageFormat format;
    ASSERT_EQ(MySetupPageFormatForPrinting(session, 1, format), 0);
    gprintRoutine = kPrintReportList;
    g_maxcol_list = 0; // no columns: no line height
    g_active_report_tab = 9;
    gDBCount_A[9] = 7;
    EXPECT_GE(MyGetDocumentNumPagesInDoc(1), 1);
    EXPECT_GE(gLineHt, 1);
    EXPECT_GE(g_linesinscroll, 1);
    platform::release_print_session(session);
}

// The clock is fixed in set-up, so the date on the page and the one computed here agree even when
// the test runs across midnight. For the time only a colon is looked for, which leaves its format
// open.
TEST_F(PrintJobs, TheDrawerPrintShowsTheDateAndTime) {
    gprintRoutine = kPrintDrawerOpening;
    newPrint("Open Drawer", 1);
    ASSERT_EQ(jobs().size(), 1u);
    const std::string text = pdf_text(last_pdf());
    EXPECT_NE(text.find(localdate(g_dateformat)), std::string::npos) << text;
    EXPECT_NE(text.find(':'), std::string::npos);
}

} // namespace
