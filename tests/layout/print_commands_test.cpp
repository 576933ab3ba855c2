// The print and prompt commands as the dispatcher runs them, and the day-end batch.
#include "common/command_numbers.h"
#include "print_fixture.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "layout/day_end_reports.h"
#include "layout/print_jobs.h"
#include "layout/remote_printing.h"
#include "orders/add_item.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "reports/report_printing.h"
#include "shell/commands.h"
#include "shell/print_commands.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"

using namespace print_test;

namespace {

class PrintCommands : public PrintTest {
protected:
    // Queues one command and lets the dispatcher run it. A command that hands over to another
    // leaves that one in g_menuNum and g_menuItem, which is where the tests look for it.
    void run(int16_t number, int16_t item = 0) {
        queue_command(number, item);
        menu_actions();
    }
};

TEST_F(PrintCommands, PrintButtonsPrepareTheirFormAndQueueFilePrint) {
    struct Case {
        int16_t command;
        int16_t form;
        int32_t printer;
    } cases[] = {{610, 4, 2}, {611, 2, 0}, {612, 1, 1}, {613, 6, 3}, {614, 7, 4}, {616, 8, 0}};
    g_preferred_printer = 4;
    for (const Case& c : cases) {
        // Form n lives in layer 90 + n, so command 610 with form 4 uses layer 94. The marker is
        // set to loaded beforehand, so that a 0 afterwards can only come from the command.
        cell_at(kFormLoadMarkerCell, 0, 90 + c.form) = kFormLoaded;
        run(c.command);
        EXPECT_EQ(g_menuNum, 1) << c.command;
        EXPECT_EQ(g_menuItem, 12) << c.command;
        EXPECT_EQ(g_invoice_print_form, c.form) << c.command;
        EXPECT_EQ(g_selectedprinter, c.printer) << c.command;
        EXPECT_EQ(cell_at(kFormLoadMarkerCell, 0, 90 + c.form), 0) << "reloaded: " << c.command;
        // Only 612 changes the receipt printer preference, to 1; after the others it equals the
        // preferred printer, 4.
        EXPECT_EQ(g_pref_A[kPrefReceiptPrinter], c.command == 612 ? 1 : 4) << c.command;
        // Every case expects the same follow-up command, so it is removed here; otherwise a button
        // that queued nothing would pass on its predecessor's.
        queue_command(kNoCommand, 0);
    }
}

TEST_F(PrintCommands, PrintToPrinterTwoSendsTheNextPrintToTheFullPagePrinter) {
    run(1, kFilePrintToPrinter2);
    // The command does not print by itself: it picks the printer and queues the ordinary print
    // command, which is still waiting at this point.
    EXPECT_EQ(g_menuNum, 1);
    EXPECT_EQ(g_menuItem, kFilePrint);
    EXPECT_EQ(g_selectedprinter, 1);
    EXPECT_EQ(g_printertwo, 1);
}

TEST_F(PrintCommands, FilePrintOfTheOrderPrintsItsForm) {
    start_order(5);
    add_line(1, "W-1", "Widget", 2, 1);
    use_form(2);
    g_pref_A[kPrefReceiptPrinter] = 1;
    // Form 2 is drawn from layer 92, and its cell 1 is given a value through the same cell of the
    // order tab.
    place(1, 92, platform::make_rect(20, 20, 40, 300));
    set_field_cell(1, kSalesOrderTab, "Walk-in");
    run(1, kFilePrint);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].name, " Receipt 1001");
    EXPECT_EQ(g_snapback_order, 5);
    EXPECT_EQ(g_print, 0);
    // Purchase mode switches to the purchase order on the full-page printer.
    gSM = 1;
    // Purchase mode overrides the form chosen above: form 5, in layer 95, is used although form 2
    // was set. The receipt job is still in the list, so the new one is read from its end.
    cell_at(kFormLoadMarkerCell, 0, 95) = kFormLoaded;
    run(1, kFilePrint);
    EXPECT_EQ(g_invoice_print_form, 5);
    EXPECT_EQ(g_printerswitched, 1);
    EXPECT_EQ(jobs().back().printer, "Office");
}

TEST_F(PrintCommands, TheResetAfterACancelledDialog) {
    // Every flag starts away from its resting value, so each check proves a change. The pen width
    // rests at 1, not 0.
    g_printall = 1;
    g_print_form = 1;
    g_print = 1;
    g_penwidth = 2;
    g_print_layout = 1;
    g_done_printing = 1;
    run(335);
    EXPECT_EQ(g_printall, 0);
    EXPECT_EQ(g_print_form, 0);
    EXPECT_EQ(g_print, 0);
    EXPECT_EQ(g_penwidth, 1);
    EXPECT_EQ(g_print_layout, 0);
    EXPECT_EQ(g_done_printing, 0);
}

TEST_F(PrintCommands, ItemEntryPromptsSetWhatTheAddItemWindowWaitsFor) {
    struct Case {
        int16_t command;
        const char* price;
        const char* prompt;
        int16_t state;
        int16_t queued;
        // A null here means the speech is not checked, not that silence is expected. A prompt as
        // short as "ab" is passed over: 802 then speaks its own text. State 25 is not the price of
        // 25, since 803 reaches it with a price of 1.
        const char* spoken;
    } cases[] = {
        {802, "0", "", 6, 274, "Enter Card Amount"},
        {802, "25", "Swipe it", 25, 274, "Swipe it"},
        {802, "25", "ab", 25, 274, "Swipe Gift Card "},
        {803, "1", "Serial?", 25, 274, "Serial?"},
        {803, "1", "ab", 25, 274, nullptr},
        {804, "1", "", 4, 274, nullptr},
        {805, "1", "", 4, 274, nullptr},
        {806, "1", "", 4, 274, nullptr},
        {807, "1", "", 22, 0, "Enter the Description"},
    };
    for (const Case& c : cases) {
        // Earlier speech is dropped, so the last text spoken belongs to this command.
        platform::test_clear_spoken_texts();
        g_itemunitprice = c.price;
        g_array_A[51] = c.prompt;
        g_askquantity_once = 0;
        g_nocombine = 0;
        run(c.command);
        EXPECT_EQ(g_askquantity_once, c.state) << c.command << " " << c.prompt;
        EXPECT_EQ(g_menuNum, c.queued) << c.command;
        EXPECT_EQ(g_nocombine, 1) << c.command;
        const auto& spoken = platform::test_spoken_texts();
        if (c.spoken) {
            ASSERT_FALSE(spoken.empty()) << c.command;
            EXPECT_EQ(spoken.back(), c.spoken);
        }
        // Command 807 is expected to queue nothing, which could not be seen if the 274 of the case
        // before it were still waiting.
        queue_command(kNoCommand, 0);
    }
}

TEST_F(PrintCommands, TheExportUploadsOnlyAFileItWrote) {
    g_pref_A[kPrefReportUploading] = 1;
    g_array_A[639] = "S-old-270101.txt"; // left by an earlier export
    // The failure is set for the very next durable step, so it hits the first run. The second run
    // succeeds, and its new name starts with "r-", unlike the old one.
    platform::test_fail_at_durable_step(platform::test_durable_steps() + 1, platform::kDiskFullErr);
    run(850);
    EXPECT_EQ(g_array_A[639], ""); // the export failed: nothing to upload
    run(850);
    EXPECT_EQ(g_array_A[639].rfind("r-", 0), 0u); // the file it wrote goes to the upload
}

// --- the day-end batch -----------------------------------------------------------------------

std::vector<std::string> g_calls; // what the batch asked for, in order

// Besides recording the call, this marks window 61 as open; the other recorders only log what they
// were asked.
int open_browser() {
    g_calls.push_back("open");
    g_windowopen_A[61] = 1;
    return 0;
}
int run_report(int code) {
    g_calls.push_back("report " + std::to_string(code));
    return 0;
}
int g_export_status = 0; // what the final export answers

int append_export(int16_t last, const std::string& name) {
    g_calls.push_back("export " + std::to_string(last) + " " + name);
    // Only the export flagged as last can fail, so a test can break the end of the batch while the
    // earlier exports succeed.
    return last == 1 ? g_export_status : 0;
}
int fixed_width(int16_t mode) {
    g_calls.push_back("fixed " + std::to_string(mode));
    return 0;
}
int upload(const std::string& name) {
    g_calls.push_back("upload " + name);
    return 0;
}

class DayEnd : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The services are filled by position, so their order must follow the members of the
        // structure. The log and the status are globals and start afresh for each test.
        day_end_services() = {open_browser, run_report, append_export, fixed_width, upload};
        g_calls.clear();
        g_export_status = 0;
        platform::test_set_now_1904(3'880'000'000LL); // 12 Dec 2026
        // Only the part before the tab goes into the file name, giving "S-Main St-".
        g_prefstring_A[kPrefStoreId] = "Main St\t7";
    }
};

TEST_F(DayEnd, TheBatchRunsItsReportsInOrderIntoOneFileAndUploadsIt) {
    g_pref_A[kPrefReportUploading] = 1;
    multiple_reports();
    // The name puts the year first: a short date of 11/30/26 would become 261130.
    const std::string name = "S-Main St-" + short_date(stamp_now()).substr(6, 2) +
                             short_date(stamp_now()).substr(0, 2) +
                             short_date(stamp_now()).substr(3, 2) + ".txt";
    // The first four exports carry no name; from report 210 on they carry the day's file. Only the
    // export after report 205 is flagged as last. Report 208 comes later and is not exported, and
    // the upload waits until everything else is done.
    EXPECT_EQ(g_calls, (std::vector<std::string>{
                           "open", "report 55", "export 0 ", "report 201", "export 0 ",
                           "report 203", "export 0 ", "report 209", "export 0 ", "report 210",
                           "export 0 " + name, "report 2001", "export 0 " + name, "report 205",
                           "export 1 " + name, "report 208", "upload " + name}));
    EXPECT_EQ(g_multiple_reports, 1);
    EXPECT_EQ(g_array_A[639], name);
}

TEST_F(DayEnd, AFailedExportIsNotUploaded) {
    g_pref_A[kPrefReportUploading] = 1;
    g_export_status = -34; // the disk was full
    multiple_reports();
    // Report 208 still runs after the failed export; being the last call, it shows that no upload
    // followed.
    EXPECT_EQ(g_calls.back(), "report 208");
}

TEST_F(DayEnd, AChosenSessionNamesTheFileByItsDate) {
    g_pref_A[kPrefReportUploading] = 1;
    g_select_session = 1;
    // The session's text already holds the date and the extension, so it replaces the part
    // otherwise made from the clock.
    g_array_A[638] = "261130.txt";
    EXPECT_EQ(day_end_file_name(), "S-Main St-261130.txt");
}

TEST_F(DayEnd, WithUploadingOffOnlyTheBrowserOpens) {
    // Set beforehand, so the 0 below shows that the batch clears it when it does not go ahead.
    g_multiple_reports = 1;
    multiple_reports();
    EXPECT_EQ(g_calls, std::vector<std::string>{"open"});
    EXPECT_EQ(g_multiple_reports, 0);
}

TEST_F(DayEnd, TheFixedWidthModeWritesItsExportInstead) {
    g_pref_A[kPrefReportUploading] = 1;
    g_FM = 1;
    multiple_reports();
    // Stops the test if the log is too short, as the lines below index it directly. Here each
    // report is followed by its own fixed-width export, with mode 209 for report 209 and 0 for
    // report 201.
    ASSERT_GE(g_calls.size(), 5u);
    EXPECT_EQ(g_calls[1], "report 209");
    EXPECT_EQ(g_calls[2], "fixed 209");
    EXPECT_EQ(g_calls[3], "report 201");
    EXPECT_EQ(g_calls[4], "fixed 0");
}

} // namespace
