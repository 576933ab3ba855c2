// The order-line print filter, the sent marks, and the remote pass over the kitchen and bar
// printers, also with a second station on the same order.
#include "common/command_numbers.h"
#include "print_fixture.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "layout/print_filter.h"
#include "layout/print_jobs.h"
#include "layout/remote_printing.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "shell/commands.h"
#include "storage/day_totals.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace print_test;
using platform::make_rect;

namespace {

class RemotePrinting : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        platform::test_set_printers({"Receipt", "Office", "Kitchen", "Bar", "Patio"}, "Receipt");
        CFPrefsSetAppValue("RemotePrinter", std::string("Kitchen"));
        CFPrefsSetAppValue("Remote2Printer", std::string("Bar"));
        CFPrefsSetAppValue("Remote3Printer", std::string("Patio"));
        g_bistal = 1;
        g_preferred_printer = 4;
        g_pref_A[kPrefReceiptPrinter] = 4;
        g_pref_A[kPrefReceiptFormat] = 2;
        g_pref_A[kPrefSplashAfterSale] = 1;
        g_prefstring_A[kPrefPrinter3Filter] = "Kitchen";
        g_prefstring_A[kPrefPrinter4Filter] = "bar";
        start_order(12);
        add_line(1, "S-1", "Soup", 4, 1, "KITCHEN");
        add_line(2, "B-1", "Beer", 5, 2, "Bar");
        add_line(3, "C-1", "Cake", 3, 1, "Dessert");
        // The remote forms are read from "DB Print_layout" at each request.
        for (int form : {4, 6, 7}) {
            place(30, 90 + form, make_rect(100, 30, 120, 300));
            ASSERT_EQ(put_layout_record(90 + form, form, "DB Print_layout"), 0);
            ASSERT_EQ(put_layout_record(100 + form, form + 10, "DB Print_layout"), 0);
        }
    }

    // The main loop's share of printing: the queued command, then the after-print steps.
    void run_loop(int passes = 12) {
        for (int i = 0; i < passes && (command_pending() || g_done_printing); ++i) {
            menu_actions();
            if (g_done_printing == 1) {
                finish_printing();
                g_done_printing = 0;
                if (g_printcounter != 0) queue_command(kPrintSequenceCommand);
            }
        }
    }

    std::vector<std::string> printers_used() {
        std::vector<std::string> p;
        for (const auto& j : jobs())
            p.push_back(j.printer);
        return p;
    }
};

TEST_F(RemotePrinting, TheLineFilterOfEachForm) {
    gAT = kSalesOrderTab;
    add_line(4, "Z-1", "Nothing", 0, 0, "Kitchen");
    add_line(5, "Z-2", "Free gift", 2, 0, "Kitchen");
    for (int n = 1; n <= 5; ++n)
        parse_list_data(n, 0);
    struct Case {
        int16_t form;
        int line;
        int16_t left_out;
    } cases[] = {
        {2, 4, 1}, {2, 5, 1}, {2, 1, 0}, {1, 3, 0}, // empty lines leave invoices and receipts
        {4, 1, 0}, {4, 2, 1}, {4, 3, 1},            // the kitchen's lines, whatever their case
        {6, 2, 0}, {6, 1, 1},                       // the bar's
        {7, 1, 0}, {7, 3, 0},                       // an empty filter keeps every line
        {5, 3, 0},
    };
    for (const Case& c : cases) {
        g_invoice_print_form = c.form;
        EXPECT_EQ(filter_printline(int16_t(c.line)), c.left_out) << c.form << "/" << c.line;
    }
    // Selected lines replace the filter on the other forms, unless the order is being posted.
    g_line_selected_A[3] = 1;
    g_invoice_print_form = 4;
    EXPECT_EQ(filter_printline(3), 0);
    EXPECT_EQ(filter_printline(1), 1);
    g_invoice_print_form = 2;
    EXPECT_EQ(filter_printline(1), 0);
    g_postorder = 1;
    g_invoice_print_form = 4;
    EXPECT_EQ(filter_printline(1), 0);
    EXPECT_EQ(filter_printline(3), 1);
}

TEST_F(RemotePrinting, ASentLineLosesItsDestinationAndNoFieldMoves) {
    update_printdestination(1);
    EXPECT_EQ(companion_field(1, 4), "");
    EXPECT_EQ(companion_field(1, 10), "X");
    EXPECT_EQ(companion_field(1, 1), "S-1");
    EXPECT_EQ(companion_field(1, 11), "-");
    EXPECT_EQ(g_update_order, 1);
    // A long companion keeps every field in place.
    CFIndexSet(g_invoice_array, 402,
               "B-1\t" + std::string(112, 'a') + "\t" + std::string(112, 'b') +
                   "\tBar\t-\t-\t-\t-\t-\t-\tlast\t\r");
    update_printdestination(2);
    EXPECT_EQ(companion_field(2, 10), "X");
    EXPECT_EQ(companion_field(2, 11), "last") << CFIndexGet(g_invoice_array, 402);
    EXPECT_LE(CFIndexGet(g_invoice_array, 402).size(), 251u);
}

TEST_F(RemotePrinting, ThePassSendsEachPrinterItsLinesOneJobAfterAnother) {
    queue_command(kPrintOrderFirstCommand);
    run_loop();
    ASSERT_EQ(jobs().size(), 2u);
    EXPECT_EQ(printers_used(), (std::vector<std::string>{"Kitchen", "Bar"}));
    EXPECT_EQ(jobs()[0].pages, 1);
    EXPECT_EQ(g_printcounter, 0);
    EXPECT_FALSE(remote_pass_locked());
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(companion_field(n, 10), "X") << n;
    EXPECT_EQ(CFIndexGet(g_invoice_array, 601), "Printed");
    EXPECT_EQ(CFIndexGet(g_invoice_array, 230), "S-1001");
    // The marks are in the stored order too.
    CFIndexClear(0);
    ASSERT_EQ(open_list(kActiveOrdersFolder, 0, order_file_name(12, 0)), 0);
    EXPECT_EQ(tab_field(CFIndexGet(0, 401), 10), "X");
    // Nothing matches any more, and a second pass keeps a single "S-".
    queue_command(kPrintOrderFirstCommand);
    run_loop();
    EXPECT_EQ(jobs().size(), 2u);
    EXPECT_EQ(CFIndexGet(g_invoice_array, 230), "S-1001");
}

TEST_F(RemotePrinting, FailedJobsLeaveTheirLinesForALaterPass) {
    g_print_pdf_folder = home + "/no such folder"; // every job fails at its output
    queue_command(kPrintOrderFirstCommand);
    run_loop();
    EXPECT_TRUE(alert_said("Printer error"));
    EXPECT_EQ(g_printcounter, 0);
    EXPECT_FALSE(remote_pass_locked());
    EXPECT_EQ(companion_field(1, 10), "-") << "the soup was not printed";
    EXPECT_EQ(companion_field(1, 4), "KITCHEN");
    EXPECT_EQ(companion_field(2, 4), "Bar");
    EXPECT_EQ(companion_field(3, 10), "X") << "the cake went to no printer";
    // The next pass sends them.
    g_print_pdf_folder = pdf_folder;
    queue_command(kPrintOrderFirstCommand);
    run_loop();
    EXPECT_EQ(companion_field(1, 10), "X");
    EXPECT_EQ(companion_field(2, 10), "X");
}

TEST_F(RemotePrinting, ACancelledJobEndsThePass) {
    platform::test_push_button_answer(2);
    platform::test_set_printers({"Receipt", "Office", "Kitchen", "Bar", "Patio"}, "Receipt");
    // A modifier key brings the dialog on a remote printer; here the runner is asked directly.
    check_print_destination();
    EXPECT_EQ(g_printcounter, 1);
    EXPECT_TRUE(remote_pass_locked());
    g_selectedprinter = 1; // the full-page printer always shows its dialog
    menu_actions();        // File > Print: the dialog is cancelled
    EXPECT_EQ(g_printcounter, 0);
    EXPECT_FALSE(remote_pass_locked());
    EXPECT_EQ(companion_field(1, 10), "-");
}

TEST_F(RemotePrinting, OutsideTableServiceNothingIsMarkedButTheOrderIsSentOn) {
    g_bistal = 0;
    g_pref_A[kPrefSendToInProcess] = 1;
    g_update_order = 1;
    ASSERT_EQ(save_order(12), 0);
    queue_command(kPrintOrderFirstCommand);
    run_loop();
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(companion_field(1, 10), "-");
    EXPECT_EQ(CFIndexGet(g_invoice_array, 230), "S-1001");
    std::string path;
    ASSERT_EQ(folder_file_path(kQueuedOrdersFolder, format_salefile(12), path), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
}

std::vector<std::pair<int16_t, int16_t>> g_seen; // commands the dispatcher ran

TEST_F(RemotePrinting, TheStoredCommandIsReplayedAfterThePass) {
    g_storemenunum = 3;
    g_storemenuitem = 1;
    g_seen.clear();
    set_command_observer([](int16_t number, int16_t item) { g_seen.emplace_back(number, item); });
    queue_command(kPrintOrderFirstCommand);
    run_loop();
    set_command_observer(nullptr);
    EXPECT_EQ(g_storemenunum, 0);
    ASSERT_FALSE(g_seen.empty());
    // The report browser it opens queues its own journal view after it.
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), std::pair<int16_t, int16_t>{3, 1}),
              g_seen.end());
    EXPECT_EQ(jobs().size(), 2u);
}

TEST_F(RemotePrinting, PrintRemoteLeavesTheCounterAlone) {
    PrintRemote(0, 4);
    EXPECT_EQ(g_menuNum, 1);
    EXPECT_EQ(g_menuItem, 12);
    EXPECT_EQ(g_selectedprinter, 0);
    EXPECT_EQ(g_printcounter, 0);
    queue_command(kNoCommand, 0);
    g_prefstring_A[kPrefPrinter5Filter] = "Nobody";
    PrintRemote(0, 7);
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(g_printcounter, 0);
    EXPECT_EQ(g_invoice_print_form, 2);
}

TEST_F(RemotePrinting, AStationFindingTheOrderLockedStartsNoPass) {
    std::string path;
    (void)folder_file_path(kQueuedOrdersFolder, order_file_name(12, 0), path);
    ASSERT_FALSE(path.empty());
    {
        platform::FileLock other_station(path);
        ASSERT_TRUE(other_station.locked());
        queue_command(kPrintOrderFirstCommand);
        run_loop();
        EXPECT_TRUE(jobs().empty());
        EXPECT_EQ(g_printcounter, 0);
        EXPECT_EQ(companion_field(1, 10), "-");
    }
    queue_command(kPrintOrderFirstCommand);
    run_loop();
    EXPECT_EQ(jobs().size(), 2u);
}

TEST_F(RemotePrinting, TwoStationsOnOneOrderPrintEachLineOnce) {
    // Station A and station B hold the same order; B's copy was taken before A's pass.
    g_update_order = 1;
    ASSERT_EQ(save_order(12), 0);
    std::vector<std::string> stale;
    for (int e = 0; e <= 600; ++e)
        stale.push_back(CFIndexGet(g_invoice_array, e));
    queue_command(kPrintOrderFirstCommand); // station A
    run_loop();
    ASSERT_EQ(jobs().size(), 2u);
    for (int e = 0; e <= 600; ++e) // station B, with what it read before
        CFIndexSet(g_invoice_array, e, stale[size_t(e)]);
    queue_command(kPrintOrderFirstCommand);
    run_loop();
    EXPECT_EQ(jobs().size(), 2u) << "no line is sent twice";
    EXPECT_EQ(companion_field(1, 10), "X");
}

} // namespace
