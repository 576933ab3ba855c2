// The report window's driving: what each code of button_browser runs or queues, the source each
// date range reads, clerk-only sessions, the session warning, rights, upload names and closing.
#include "report_engine_fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/session_files.h"
#include "orders/order_entry.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "reports/report_columns.h"
#include "reports/report_window.h"
#include "storage/dynamic_arrays.h"
#include "storage/journal.h"
#include "storage/preferences.h"
#include "support/day_of_sales.h"

#include <cstdlib>

namespace {

class ReportWindow : public ReportEngine {
protected:
    void SetUp() override {
        ReportEngine::SetUp();
        reset_command_queue();
    }
    // A journal file through the journal writer: its opening record, then one sale line per key.
    static void journal_file(int folder, const std::string& name,
                             const std::vector<std::string>& keys, int64_t stamp = 0) {
        dyn_empty(kDayArray);
        put_fixed_text(dyn_element(kDayArray, 0), kJournalFields[0].width, "New");
        int k = 0;
        for (const std::string& key : keys) {
            uint8_t* e = dyn_element(kDayArray, ++k);
            put_fixed_text(e, kJournalFields[0].width, key);
            put_fixed_text(e + kJournalFields[2].offset, kJournalFields[2].width, "1.00");
            put_fixed_text(e + kJournalFields[8].offset, kJournalFields[8].width, "1");
            put_fixed_text(e + kJournalFields[11].offset, kJournalFields[11].width, "10-Sell");
            put_fixed_text(e + kJournalFields[13].offset, kJournalFields[13].width,
                           seconds_text(stamp));
        }
        ASSERT_EQ(write_day_session(name, folder), 0);
    }
    static constexpr int kDayArray = 9;
};

TEST_F(ReportWindow, CodesRunQueueOrClose) {
    journal_file(kActiveOrdersFolder, "_session", {"S1"});
    struct Case {
        int code;
        int report;     // g_browser_report after, -1: unchanged
        int base;       // g_browser_report_base after, -1: unchanged
        int table;      // g_browser_header after, -1: unchanged
        int16_t queued; // command queued, 0 none
        int16_t item;
    } cases[] = {
        {201, 41, 40, 7, 0, 0},
        {202, 42, 40, 7, 0, 0},
        {203, 43, 40, 7, 0, 0},
        {205, 45, 40, 7, 0, 0},
        {204, 55, 40, 7, 0, 0},
        {55, 55, 40, 7, 0, 0},
        {209, 49, 40, 7, 0, 0},
        {210, 52, 40, 7, 0, 0},
        {2001, 2, 40, 1, 0, 0},
        {2003, 12, 40, 1, 0, 0},
        {90, 1, 0, 1, 0, 0},
        {91, 21, 20, 2, 0, 0},
        {93, 61, 60, 3, 0, 0},
        {106, 89, 88, 9, 0, 0},
        {108, 81, 88, 7, 0, 0},
        {96, 81, 80, 7, kSessionJournalViewCommand, 0},
        {97, 67, 60, 3, kPurchaseOrdersViewCommand, 1},
        {35, -1, -1, -1, kBrowserKeyCommand, 0},
        {206, -1, -1, -1, kSessionWindowCommand, 0},
        {207, -1, -1, -1, kReportExportCommand, 0},
        {8904, -1, -1, -1, kFileMenu, kFilePrint},
        {95, -1, -1, -1, kFileMenu, kFilePrint},
        {211, -1, -1, -1, kDrawerReconcileCommand, 0},
        {212, -1, -1, -1, kClerkOnlyCommand, 0},
        {92, 41, 40, 7, kSalesTransactionsCommand, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        reset_command_queue();
        const int report = g_browser_report, base = g_browser_report_base, table = g_browser_header;
        button_browser(c.code);
        EXPECT_EQ(g_browser_report, c.report < 0 ? report : c.report);
        EXPECT_EQ(g_browser_report_base, c.base < 0 ? base : c.base);
        EXPECT_EQ(g_browser_header, c.table < 0 ? table : c.table);
        EXPECT_EQ(g_menuNum, c.queued);
        if (c.queued != 0 && c.item != 0) {
            EXPECT_EQ(g_menuItem, c.item);
        }
    }
}

TEST_F(ReportWindow, CodesBeforeTheDispatchKeepTheTotals) {
    g_double_total_A[3].add(5);
    button_browser(36);
    EXPECT_EQ(g_double_total_A[3].millionths(), 5'000'000);
    EXPECT_EQ(g_menuNum, kRebuildActiveCommand);
    button_browser(15); // nothing but the preamble and the reset
    EXPECT_EQ(g_double_total_A[3].millionths(), 0);
}

TEST_F(ReportWindow, SourcePerDateRange) {
    journal_file(kActiveOrdersFolder, "_session", {"OPEN"});
    journal_file(kSessionsFolder, "_TransactionJournal", {"ALL1", "ALL2"});
    journal_file(kSessionsFolder, format_session(GetDayOfYearForCurrentDate(), 2026), {"TODAY"},
                 at(2026, 12, 17, 11, 0));
    journal_file(kSessionsFolder, "_session_2026_340", {"D340"}, at(2026, 12, 6, 10, 0));
    journal_file(kSessionsFolder, "_session_2026_341", {"D341"}, at(2026, 12, 7, 10, 0));
    struct Case {
        int16_t range;
        std::vector<std::string> keys;
    } cases[] = {
        {kRangeSession, {"OPEN"}},
        {kRangeWholeJournal, {"ALL1", "ALL2"}},
        {kRangeToday, {"TODAY"}},
        {kRangeThisMonth, {"D340", "D341", "TODAY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        g_date_range = c.range;
        setReportDates(c.range);
        g_browser_report_base = 40;
        button_browser(202); // sales lines
        EXPECT_EQ(keys(), c.keys);
        EXPECT_EQ(g_browser_header, kTableJournal);
    }
    // A missing source leaves the journal as it was, without an error.
    g_date_range = kRangeSession;
    ASSERT_EQ(platform::remove_file(folder_file(kActiveOrdersFolder, "_session")), 0);
    journal_file(kSessionsFolder, "_TransactionJournal", {"KEPT"});
    g_date_range = kRangeWholeJournal;
    button_browser(202);
    g_date_range = kRangeSession;
    button_browser(202);
    EXPECT_EQ(keys(), (std::vector<std::string>{"KEPT"}));
}

// A span's day files are read again by every run, so the run lets their lines go once its rows
// are built; the rows stay, and the next run finds the same.
TEST_F(ReportWindow, ASpanRunLetsGoOfItsLinesAndTheNextReadsThemAgain) {
    journal_file(kSessionsFolder, "_session_2026_340", {"D340"}, at(2026, 12, 6, 10, 0));
    journal_file(kSessionsFolder, "_session_2026_341", {"D341"}, at(2026, 12, 7, 10, 0));
    journal_file(kActiveOrdersFolder, "_session", {"OPEN"});
    g_date_range = kRangeSession; // the window opens on the session's lines
    button_browser(202);
    ASSERT_EQ(keys(), (std::vector<std::string>{"OPEN"}));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        g_date_range = kRangeThisMonth;
        setReportDates(kRangeThisMonth);
        g_browser_report_base = 40;
        button_browser(202);
        EXPECT_EQ(keys(), (std::vector<std::string>{"D340", "D341"}));
        EXPECT_EQ(report_journal_count(), 0);
    }
}

TEST_F(ReportWindow, ClerkOnlySessionsAndSearchTypeTen) {
    journal_file(kActiveOrdersFolder, "_session", {"OPEN"});
    journal_file(kSessionsFolder, format_clerk_session("ANN"), {"ANNS"});
    g_search_type = 10; // "clerk only" (no search-type pop-up on screen)
    g_array_A[kClerkIdSlot].clear();
    button_browser(202);
    EXPECT_EQ(g_clerkonly, 0); // no clerk id: the open session
    EXPECT_EQ(keys(), (std::vector<std::string>{"OPEN"}));
    g_array_A[kClerkIdSlot] = "ANN";
    // Without the search-type pop-up the search type set stands.
    if (platform::control_exists(kReportBrowserWindow, 5003))
        platform::dispose_control(kReportBrowserWindow, 5003);
    button_browser(202);
    EXPECT_EQ(g_clerkonly, 1);
    EXPECT_NE(g_browserinfo_A[27].find(" for : ANN"), std::string::npos);
}

TEST_F(ReportWindow, SessionWarningOnceAndCloseSession) {
    journal_file(kActiveOrdersFolder, "_session", {"a", "b", "c"});
    g_browser_report = 42;
    g_date_range = kRangeSessionOrLog;
    platform::test_clear_asked_dialogs();
    platform::test_push_button_answer(1); // Continue
    button_browser(23);
    EXPECT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(platform::test_asked_dialogs()[0].title,
              "There are transactions in the current session.");
    EXPECT_EQ(g_menuNum, kBrowserRerunCommand);
    button_browser(23);
    EXPECT_EQ(platform::test_asked_dialogs().size(), 1u); // once while the window stays open
    g_sales_inprogress = 0;
    reset_command_queue();
    platform::test_push_button_answer(3); // Close Session
    button_browser(23);
    EXPECT_EQ(g_menuNum, kCommandMenu);
    EXPECT_EQ(g_menuItem, kCommandCloseSessionItem);
}

TEST_F(ReportWindow, ProfitReportsNeedLevelFour) {
    journal_file(kActiveOrdersFolder, "_session", {"S1"});
    g_security_enabled = 1;
    g_authentication_level = 0;
    for (int report : {50, 51, 53}) {
        g_browser_report = int16_t(report);
        add_browser_line(1, 1, "old");
        button_browser(13);
        EXPECT_EQ(report_row_count(kReportRowsArray), 0) << report;
    }
    g_authentication_level = 4;
    g_browser_report = 53;
    button_browser(13);
    EXPECT_EQ(g_browser_total, 0); // ran: S1 has no item record, so no line
    EXPECT_EQ(g_report_record, 53);
    g_security_enabled = 0;
}

TEST_F(ReportWindow, UploadNames) {
    journal_file(kSessionsFolder, "_session_2013_064", {"X"});
    g_prefstring_A[108] = "Corner/Shop\\ \x01tail";
    ASSERT_EQ(platform::create_window(kReportBrowserWindow, platform::WindowKind::Document,
                                      {40, 40, 600, 900}, "Reports"),
              0);
    for (int c : {19, 20})
        ASSERT_EQ(platform::create_control(kReportBrowserWindow, c, platform::ControlKind::Clock,
                                           {1, 1, 20, 100}),
                  0);
    DateTime day{};
    day.year = 2013;
    day.month = 3;
    day.day = 5;
    SetControlClockDate(kReportBrowserWindow, 19, day);
    g_date_range = kRangeOneDay;
    g_browser_report_base = 40;
    button_browser(201);
    EXPECT_EQ(g_array_A[kDayEndDaySlot], "130305.txt");
    EXPECT_EQ(g_array_A[kDayEndFileSlot], "S-Corner_Shop_-130305.txt");
    g_prefstring_A[108] = ".hidden";
    button_browser(201);
    EXPECT_EQ(g_array_A[kDayEndFileSlot], "S-hidden-130305.txt");
    g_FM = 1;
    button_browser(201);
    EXPECT_EQ(g_array_A[kDayEndFileSlot], "S99903100.txt");
    button_browser(201);
    EXPECT_EQ(g_array_A[kDayEndFileSlot], "S99903101.txt");
    g_FM = 0;
}

TEST_F(ReportWindow, DatabaseBrowserByKindAndClosing) {
    journal_file(kActiveOrdersFolder, "_session", {"S1"});
    DatabaseBrowser(3, 205);
    EXPECT_TRUE(platform::window_exists(kReportBrowserWindow));
    EXPECT_EQ(g_browser_report, 45); // the code the reports command passed
    EXPECT_EQ(g_browser_header, kTableJournal);
    // The window carries its toolbar, so a dated report shows its date controls.
    EXPECT_TRUE(platform::control_visible(kReportBrowserWindow, 5004));
    DatabaseBrowser(1, 0);
    EXPECT_EQ(g_browser_report, 1);
    EXPECT_EQ(g_browser_header, kTableItems);
    g_additems_to_order = 1;
    g_clerkonly = 1;
    g_browserinfo_A[27] = "title";
    kill_browser(0);
    EXPECT_FALSE(platform::window_exists(kReportBrowserWindow));
    EXPECT_EQ(g_additems_to_order, 0);
    EXPECT_EQ(g_clerkonly, 0);
    EXPECT_EQ(g_browserinfo_A[27], "");
    EXPECT_EQ(report_row_count(kReportRowsArray), 0);
    EXPECT_EQ(g_active_tab_in_browser, kSalesOrderTab); // the selling window reopens on tab 3
}

TEST_F(ReportWindow, PurchaseOrderReportsSwitchThroughTheModeSwitch) {
    gSM = 0;
    g_browser_report = 66;
    button_browser(13);
    EXPECT_EQ(gSM, 1);
    EXPECT_EQ(g_browser_header, kTableOrders);
    g_browser_report = 61;
    button_browser(13);
    EXPECT_EQ(gSM, 0);
}

} // namespace

namespace {

// A generated day in the open session: sales over five departments, their tax and payments.
// Window 61 runs the department summary (report 45) over it; saved as a PNG file when
// LORVIK_SHOT_DIR names a folder.
TEST_F(ReportWindow, DepartmentSummaryOfAGeneratedDayIsShown) {
    fill_day_of_sales({2026, 12, 17});
    ASSERT_EQ(write_day_session("_session", kActiveOrdersFolder), 0);
    DatabaseBrowser(3, 205);
    platform::test_pump_events(50);
    ASSERT_TRUE(platform::window_exists(kReportBrowserWindow));
    EXPECT_EQ(g_browser_report, 45);
    EXPECT_GT(platform::browser_items(gHIBrowser_A[kReportBrowserHandle]).size(), 20u);
    EXPECT_FALSE(platform::control_text(kReportBrowserWindow, 27).empty());
    const char* dir = std::getenv("LORVIK_SHOT_DIR");
    if (dir && *dir) {
        EXPECT_TRUE(platform::test_save_window_png(
            kReportBrowserWindow, std::string(dir) + "/report-window-department-summary.png"));
    }
}

} // namespace

namespace {

// Today's month, day and year are set when the window is built for a run, and by the date range
// "Today", which before 05:00 is still the day before.
TEST_F(ReportWindow, TodaysDateIsSetByTheRunAndByTheRangeToday) {
    journal_file(kActiveOrdersFolder, "_session", {"S1"});
    platform::test_set_now_1904(at(2027, 3, 5, 10, 0));
    g_Month = g_Day = g_Year = 0;
    button_browser(201);
    EXPECT_EQ((std::vector<int>{g_Month, g_Day, g_Year}), (std::vector<int>{3, 5, 2027}));

    platform::test_set_now_1904(at(2027, 3, 1, 4, 59));
    setReportDates(kRangeToday);
    EXPECT_EQ((std::vector<int>{g_Month, g_Day, g_Year}), (std::vector<int>{2, 28, 2027}));
    platform::test_release_now();
}

} // namespace
