// The end-of-day command: settings and mode decide between the alert, the merge and the Report
// Upload window; the merge happens once per session; Send fixes the upload day; Done quits when
// asked to.
#include "exports_fixture.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "drawer/session_files.h"
#include "exchange/end_of_day.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/button_dispatch.h"
#include "shell/globals.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/preferences.h"

namespace {

// Starts each test with a working upload setup on top of the base fixture, so a test changes only
// the setting or file it is about.
class EndOfDay : public ExportsTest {
protected:
    void SetUp() override {
        ExportsTest::SetUp();
        // Written after the base SetUp, which runs set_program_defaults, so the defaults cannot
        // replace them.
        g_prefstring_A[kPrefUploadUrl] = "https://reports.example.test/in";
        g_pref_A[kPrefReportUploading] = 1;
        platform::test_clear_asked_dialogs();
    }
    void TearDown() override {
        // The window and the quit flag belong to the whole process, so they are put back here or
        // the next test would inherit them.
        platform::close_window(kUploadWindow);
        platform::set_quit_requested(false);
        ExportsTest::TearDown();
    }
    void write_session_index() {
        write_record(kSessionIndexFolder, kSessionIndexFile,
                     {{1, "sales"},
                      {2, " 73"},
                      {3, "E2"},
                      {7, "03/14/26 08:00:00"},
                      {8, "     3"},
                      {9, "Open"},
                      {10, "1200"},
                      {11, ""},
                      {12, "x"},
                      {13, " 7"}});
    }
    // Records of the open session's journal file (the merge journals "Close Drawer" there).
    int32_t open_journal_records() {
        // Emptied first so rows from an earlier read are not counted. A failed read also gives 0,
        // so 0 means either no journal or an empty one.
        dyn_empty(kSessionJournalArray);
        if (read_session(gSession_A[0], kOpenJournalFolder) != 0) return 0;
        return dyn_rows(kSessionJournalArray);
    }
    bool upload_window_open() {
        // Open means both that the platform has the window and that the program's own window state
        // is not zero.
        return platform::window_exists(kUploadWindow) && window_state(kUploadWindow) != 0;
    }
    std::string last_alert_title() {
        const auto& asked = platform::test_asked_dialogs();
        return asked.empty() ? std::string() : asked.back().title;
    }
};

TEST_F(EndOfDay, WithoutUploadSettingsEveryModeOnlyWarns) {
    // Each case spoils one setting and leaves the other good, so either one alone must stop the
    // command.
    struct Case {
        std::string url;
        int uploading;
    } settings[] = {{"", 1}, {"https://reports.example.test/in", 0}};
    // With the index in place, a missing index cannot be what stops the merge.
    write_session_index();
    for (const Case& s : settings)
        for (int16_t mode : {0, 1, 3}) {
            g_prefstring_A[kPrefUploadUrl] = s.url;
            g_pref_A[kPrefReportUploading] = s.uploading;
            // Cleared on each pass, or the title left by the pass before would satisfy the check
            // below.
            platform::test_clear_asked_dialogs();
            EXPECT_EQ(end_of_day(mode), 0);
            EXPECT_EQ(last_alert_title(), "FTP Upload not configured.") << mode;
            EXPECT_FALSE(upload_window_open()) << mode;
            EXPECT_EQ(open_journal_records(), 0) << mode;
        }
}

TEST_F(EndOfDay, WithoutTheSessionIndexNothingIsMerged) {
    end_of_day(0);
    EXPECT_EQ(last_alert_title(), "Transaction file not found");
    EXPECT_FALSE(upload_window_open());
}

TEST_F(EndOfDay, TheSessionIsMergedOnceThenOnlyTheWindowReopens) {
    write_session_index();
    end_of_day(0);
    EXPECT_TRUE(upload_window_open());
    // The four counts come from entries 10 to 13 of the index: "1200" gives 1200, the empty text
    // and "x" give 0, and " 7" gives 7 despite its leading blank.
    EXPECT_EQ(g_print1startcount, 1200);
    EXPECT_EQ(g_print1endcount, 0);
    EXPECT_EQ(g_print2startcount, 0);
    EXPECT_EQ(g_print2endcount, 7);
    const int32_t merged = open_journal_records();
    EXPECT_GE(merged, 1); // the merge journalled "Close Drawer"

    // Retry queues the command again: it reopens the window, it does not merge again.
    platform::close_window(kUploadWindow);
    // The program's own open flag is cleared too, so the command starts from a window closed on
    // both sides.
    g_windowopen_A[kUploadWindow] = 0;
    end_of_day(0);
    EXPECT_TRUE(upload_window_open());
    EXPECT_EQ(open_journal_records(), merged);

    // Nor after a restart: the mark is in the session index.
    platform::close_window(kUploadWindow);
    // Stands in for a restart: the state in memory goes back to its defaults while the files stay.
    // The folder table and both upload settings must then be set again before the command can get
    // as far as the index.
    set_program_defaults();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    g_prefstring_A[kPrefUploadUrl] = "https://reports.example.test/in";
    g_pref_A[kPrefReportUploading] = 1;
    end_of_day(0);
    EXPECT_EQ(open_journal_records(), merged);
}

TEST_F(EndOfDay, SendTakesTheChosenDayToItsLastSecond) {
    for (int16_t mode : {1, 3}) {
        // Clears what the previous mode left, so the day and year checked below come from this
        // pass.
        reset_end_of_day();
        g_report_year = 0;
        // The window has to exist before its date control can be given a day.
        ftp_window();
        ASSERT_EQ(platform::set_control_date(kUploadWindow, 2224,
                                             platform::ControlDate{2025, 12, 31, 0, 0, 0}),
                  0);
        EXPECT_EQ(end_of_day(mode), 0);
        // The session number is the day of the year: 31 December 2025 is day 365, just as 14 March
        // in the index is 31 + 28 + 14 = 73.
        EXPECT_EQ(g_eod_session, 365) << mode;
        EXPECT_EQ(g_report_year, 2025) << mode;
        // seconds_at goes no finer than minutes, so 59 is added to reach 23:59:59, although the
        // control was set to midnight.
        EXPECT_EQ(gFTPEndSeconds, seconds_at(2025, 12, 31, 23, 59) + 59) << mode;
        EXPECT_EQ(open_journal_records(), 0) << mode; // modes 1 and 3 never merge
    }
}

TEST_F(EndOfDay, DoneClosesTheWindowAndQuitsWhenAsked) {
    for (int16_t quit : {0, 1}) {
        ftp_window();
        // Any value but 0 would do; it makes the reset by Done visible.
        g_eod_session = 73;
        gQuitWhenDone = quit;
        platform::set_quit_requested(false);
        handlebuttons(2222);
        EXPECT_FALSE(upload_window_open());
        EXPECT_EQ(g_eod_session, 0);
        EXPECT_EQ(platform::quit_requested(), quit == 1);
    }
}

} // namespace
