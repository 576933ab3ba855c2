// Drawer sessions: what each step of a session's life writes into the index "DB Sales", the
// journals, the totals and the archive, in one-station and multi-user mode.
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "drawer/drawer_fixture.h"
#include "drawer/session_files.h"
#include "drawer/time_clock.h"
#include "orders/order_numbers.h"
#include "platform/files.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"
#include "common/tender_state.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

// The name holds the year and the day of the year in three digits: 31 + 28 + 15 = 74.
constexpr const char* kToday = "_session_2026_074"; // 15 March 2026
constexpr const char* kYesterday = "_session_2026_073";

// The helpers write a known index, payments file and journals, and the tests then read the same
// files back to see what a step changed. Entry numbers in the comments count from 1, vector
// indexes from 0.
class Sessions : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        g_todaysalesfolder = "sales-2026";
    }

    // An index as a session of `day` left it.
    void stored_session(const std::string& day, const std::string& status) {
        // Entry 2 is the day of the year, 5 the starting amount, 8 the counter and 9 the status.
        // Entry 20 receives the previous folder name when a day begins. Entry 21, "stray", shows
        // whether the list was rewritten, since a rewrite by a new day drops it.
        write_list(kSessionFilesFolder, "DB Sales",
                   {"old-folder",
                    day,
                    "Kim",
                    "03/14/26 09:00:00",
                    "150.00",
                    "Front",
                    "03/14/26 08:00:00",
                    "     7",
                    status,
                    " 1",
                    " 2",
                    " 3",
                    " 4",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "before",
                    "stray"});
    }
    std::vector<std::string> index() { return list_entries(kSessionFilesFolder, "DB Sales", 21); }
    // Sets the amount both in the file and in memory, so that the two agree when a session is
    // closed. The file gets whole units, as the cast drops any fraction.
    void payments_with(double cash) {
        std::vector<std::string> e(148, "");
        e[46] = " " + std::to_string(int(cash)); // slot 47
        e[100] = " 12";                          // hour 1's amount
        e[124] = " 3";                           // hour 1's visits
        write_list(kActiveOrdersFolder, kPaymentsFile, e);
        g_payment_amount_A[47] = cash;
    }
    std::vector<std::string> archives() {
        std::vector<std::string> names;
        // path_of is asked for a made-up name just to get at the folder. The order of the
        // directory entries is not defined, so callers must not rely on it when there are several.
        for (const auto& e : std::filesystem::directory_iterator(
                 std::filesystem::path(path_of(kHistoryFolder, "x")).parent_path()))
            names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(Sessions, FirstUseOfADayMakesTheDayFileBeforeClosingThePreviousSession) {
    // The stored session is from day 73 while the clock stands on day 74, and no file exists for
    // today. That combination makes find_session begin a new day.
    stored_session(" 73", "Open");
    write_journal(kActiveOrdersFolder, "_session", {"sold 1", "sold 2"});
    payments_with(250);
    std::vector<std::string> daily(174, "");
    daily[0] = " 5";
    // Day n is at index 99 + n, so index 173 belongs to day 74.
    daily[173] = " 99"; // day 74's amount survives the clear
    write_list(kDailyTotalsFolder, kDailyTotalsFile, daily);
    // The journal in memory is what the day file takes.
    ASSERT_EQ(read_session("_session", kActiveOrdersFolder), 0);

    find_session(0);

    // Both sold lines have to be in the day file and gone from "_session". Emptying the session
    // before the day file was made would lose them.
    EXPECT_EQ(journal_texts(kSessionsFolder, kToday),
              (std::vector<std::string>{"sold 1", "sold 2"}));
    EXPECT_TRUE(journal_texts(kActiveOrdersFolder, "_session").empty());
    const auto e = index();
    EXPECT_EQ(e[8], "Closed");
    EXPECT_EQ(e[1], " 74");
    EXPECT_EQ(e[0], "sales-2026");
    EXPECT_EQ(e[19], "old-folder");
    EXPECT_EQ(e[4], "150.00") << "no window: the stored starting amount stays";
    for (int k = 14; k <= 19; ++k)
        EXPECT_EQ(e[size_t(k - 1)], "") << k;
    EXPECT_EQ(e[20], "") << "entry 21 is gone after the rewrite";
    // A new day empties the payments file completely, hourly entries included. The close command
    // further down keeps the hourly ones.
    const auto payments = list_entries(kActiveOrdersFolder, kPaymentsFile, 148);
    for (const std::string& p : payments)
        EXPECT_EQ(p, "");
    const auto daily_after = list_entries(kDailyTotalsFolder, kDailyTotalsFile, 174);
    EXPECT_EQ(daily_after[0], "");
    EXPECT_EQ(daily_after[173], " 99");
}

TEST_F(Sessions, AnExistingDayFileIsLoadedAndNothingIsRewritten) {
    write_journal(kSessionsFolder, kToday, {"earlier"});
    stored_session(" 74", "Open");
    find_session(0);
    EXPECT_EQ(journal_field(1, 1), "earlier");
    EXPECT_EQ(index()[8], "Open");
    // "stray" is still there, so the index was not written again.
    EXPECT_EQ(index()[20], "stray");
}

TEST_F(Sessions, ContinueStampsTheIndexOpenForTodayAndKeepsItsStartingEntries) {
    write_journal(kSessionsFolder, kToday, {});
    stored_session(" 74", "Closed");
    g_current_clerk = "Lee";
    g_active_drawer = "Back";
    // The reset date in memory differs from the one stored in entry 7. The session name below uses
    // the one in memory, while the stored entry stays as it was.
    g_drawer_reset_date = "03/15/26 08:00:00";
    g_print1startcount = 11;
    set_now(2026, 3, 15, 14, 30, 5);
    // The call returns 1 when there was an index to stamp. It rewrites day, clerk, time, drawer,
    // status and the first print count, and leaves the folder and the starting entries alone.
    EXPECT_EQ(continue_drawer(0), 1);
    const auto e = index();
    EXPECT_EQ(e[1], " 74");
    EXPECT_EQ(e[2], "Lee");
    EXPECT_EQ(e[3], "03/15/26 14:30:05");
    EXPECT_EQ(e[5], "Back");
    EXPECT_EQ(e[8], "Open");
    EXPECT_EQ(e[9], " 11");
    EXPECT_EQ(e[0], "old-folder");
    EXPECT_EQ(e[4], "150.00");
    EXPECT_EQ(e[6], "03/14/26 08:00:00");
    EXPECT_EQ(e[7], "     7");
    EXPECT_EQ(g_currentsession_name, "Session Back : 03/15/26 08:00:00");
    EXPECT_EQ(g_drawer_started, 1);
    EXPECT_EQ(g_orderfolder, kActiveOrdersFolder);

    // With this flag the name is made from the clerk and today's date, and the drawer is not
    // marked as started.
    g_clerkonly = 1;
    g_drawer_started = 0;
    continue_drawer(0);
    EXPECT_EQ(g_currentsession_name, "For Clerk : Lee 03/15/26");
    EXPECT_EQ(g_drawer_started, 0);
}

TEST_F(Sessions, ContinueWithoutAnIndexChangesNothing) {
    EXPECT_EQ(continue_drawer(0), 0);
    // The result 0 must also mean that no index or day file was created along the way.
    EXPECT_FALSE(exists(kSessionFilesFolder, "DB Sales"));
    EXPECT_FALSE(exists(kSessionsFolder, kToday));
}

TEST_F(Sessions, CloseCommandArchivesPaymentsJournalsTheCloseAndEmptiesTheSession) {
    stored_session(" 74", "Open");
    write_journal(kActiveOrdersFolder, "_session", {"sold"});
    write_journal(kSessionsFolder, kToday, {"day record"});
    payments_with(80);
    g_current_clerk = "Kim";
    // The close goes through the command queue, as a menu choice would, so the dispatch in
    // menu_actions is covered as well.
    queue_command(kCloseSessionCommand);
    menu_actions();

    EXPECT_EQ(journal_texts(kSessionsFolder, kToday), (std::vector<std::string>{"day record"}))
        << "one station: the day file is left alone";
    EXPECT_TRUE(journal_texts(kActiveOrdersFolder, "_session").empty());
    const auto e = index();
    EXPECT_EQ(e[8], "Closed");
    EXPECT_EQ(e[1], " 74");
    // The index held 7. The new value comes from the counter in memory, not from adding to the
    // stored one.
    EXPECT_EQ(e[7], "     1") << "the counter restarts with the program";
    EXPECT_EQ(g_sessionstatus, "Closed");
    EXPECT_EQ(g_drawer_started, 0);
    EXPECT_EQ(g_payment_amount_A[47], 0);
    const auto payments = list_entries(kActiveOrdersFolder, kPaymentsFile, 125);
    EXPECT_EQ(payments[46], "");
    // Closing clears the payment slots but not the entries by hour: slot 47 is empty while index
    // 100 still holds 12.
    EXPECT_EQ(payments[100], " 12") << "hourly totals are kept";
    EXPECT_TRUE(exists(kSessionFilesFolder, "DB Order Index"));

    std::vector<std::string> found = archives();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("_session ", 0), 0u);
    // The archive keeps the 80 that the live file has just lost, so it must be written before the
    // slots are cleared.
    EXPECT_EQ(list_entries(kHistoryFolder, found[0], 47)[46], " 80");
}

TEST_F(Sessions, TwoClosesInOneSecondKeepBothArchives) {
    for (int i = 0; i < 2; ++i) {
        payments_with(10 + i);
        merge_session_day(0);
    }
    // Two files are expected, so a second close must pick another name when the first is already
    // taken.
    EXPECT_EQ(archives().size(), 2u);
}

TEST_F(Sessions, RestartKeepsTheClosedJournalAndOpensTheNextSession) {
    stored_session(" 74", "Closed");
    write_journal(kSessionsFolder, kToday, {"day"});
    write_journal(kActiveOrdersFolder, "_session", {"sold"});
    set_now(2026, 3, 15, 16, 0, 0);
    // Restarting a closed session leaves the index "Open" with the new start time, empties
    // "_session" and puts its records under "_TransactionJournal".
    ClearDrawer();
    const auto e = index();
    EXPECT_EQ(e[8], "Open");
    EXPECT_EQ(e[6], "03/15/26 16:00:00");
    EXPECT_EQ(e[7], "     1");
    EXPECT_EQ(g_drawer_started, 1);
    EXPECT_EQ(g_opensalesday, 74);
    // The journal in memory at the restart: the session's, with its "Close Drawer" record.
    EXPECT_EQ(journal_texts(kSessionsFolder, "_TransactionJournal"),
              (std::vector<std::string>{"sold", "Close Drawer"}));
    EXPECT_TRUE(journal_texts(kActiveOrdersFolder, "_session").empty());
}

// One row of the table below: the stored day, the clock, the mode given to check_sales and whether
// the session should end up closed.
struct DayCase {
    const char* what;
    const char* stored_day;
    int year, month, day, hour, minute;
    int16_t mode;
    bool closes;
};

TEST_F(Sessions, CheckSalesClosesSessionsOfOtherDays) {
    // The day is compared for being different, not earlier, so 80 against 74 closes, and so does
    // 365 against 1 January. An empty day never closes. The last row has the same day but still
    // closes, at 23:59 in mode 1.
    const DayCase cases[] = {
        {"yesterday", " 73", 2026, 3, 15, 10, 0, 0, true},
        {"today", " 74", 2026, 3, 15, 10, 0, 0, false},
        {"a later day stored (clock set back)", " 80", 2026, 3, 15, 10, 0, 0, true},
        {"over the new year", " 365", 2027, 1, 1, 9, 0, 0, true},
        {"merged (entry 2 empty)", "", 2026, 3, 16, 10, 0, 0, false},
        {"23:59 closes today's", " 74", 2026, 3, 15, 23, 59, 1, true},
    };
    for (const DayCase& c : cases) {
        // Each row gets a fresh fixture, so a close in one row cannot affect the next. The extra
        // SetUp after the loop gives the framework's own TearDown something to take down.
        SetUp();
        set_now(c.year, c.month, c.day, c.hour, c.minute);
        stored_session(c.stored_day, "Open");
        check_sales(c.mode);
        EXPECT_EQ(index()[8], c.closes ? "Closed" : "Open") << c.what;
        if (c.mode == 0) {
            EXPECT_EQ(g_opensalesday, GetDayOfYearForCurrentDate()) << c.what;
        }
        TearDown();
    }
    SetUp();
}

TEST_F(Sessions, MultiUserCloseMergesIntoTheDayFileOfTheStoredDayAndYear) {
    g_pref_A[kPrefMultiUser] = 1;
    // The clock says 2027 but the session belongs to day 365 of 2026. Joining the current year to
    // the stored day would give "_session_2027_365", which must not appear.
    set_now(2027, 1, 1, 9, 0);
    stored_session(" 365", "Open");
    write_journal(kSessionsFolder, "_session_2026_365", {"other station"});
    write_journal(kActiveOrdersFolder, "_session", {"late sale 1", "late sale 2"});
    check_sales(0);
    // The late sales are added after the other station's record. In multi-user mode the day file
    // is shared, so replacing it would lose that record.
    EXPECT_EQ(journal_texts(kSessionsFolder, "_session_2026_365"),
              (std::vector<std::string>{"other station", "late sale 1", "late sale 2"}));
    EXPECT_FALSE(exists(kSessionsFolder, "_session_2027_365"));
    EXPECT_EQ(index()[8], "Closed");
}

TEST_F(Sessions, DayChangeSheetAnswerClosesTheSession) {
    stored_session(" 73", "Open");
    queue_command(kSalesDayConfirmedCommand);
    menu_actions();
    EXPECT_EQ(index()[8], "Closed");
}

TEST_F(Sessions, EndOfDayClosesTheSessionAndStartsTheUpload) {
    stored_session(" 74", "Open");
    g_prefstring_A[kPrefUploadUrl] = "https://uploads.example/shop";
    g_pref_A[kPrefReportUploading] = 1;
    queue_command(kEndOfDayCommand);
    menu_actions();
    EXPECT_EQ(index()[8], "Closed");
    // The end-of-day flag has to be down again once the command is done.
    EXPECT_EQ(g_endofday, 0);
    EXPECT_EQ(g_windowopen_A[kUploadWindow], kWindowOpen); // the upload form, for its day
    platform::close_window(kUploadWindow);
}

TEST_F(Sessions, AnonymousHistoryIsDroppedFromTheWalkInContact) {
    // The pairs are entry number and text, so 200 is read back at index 199. The clearing takes
    // entries 500 and 501 and leaves 200.
    make_contact("_SALES", "Customer", "", {{200, "kept"}, {500, "history"}, {501, "more"}});
    g_pref_A[kPrefNoAnonymousHistory] = 1;
    clear_drawer(3);
    const auto e = list_entries(kContactFolder, "_SALES", 501);
    EXPECT_EQ(e[199], "kept");
    EXPECT_EQ(e[499], "");
    EXPECT_EQ(e[500], "");
    // The same call with the preference off must keep the history, which shows that the preference
    // decides and not the call alone.
    g_pref_A[kPrefNoAnonymousHistory] = 0;
    make_contact("_SALES", "Customer", "", {{500, "history"}});
    clear_drawer(3);
    EXPECT_EQ(list_entries(kContactFolder, "_SALES", 500)[499], "history");
}

TEST_F(Sessions, AnUnreadableDayFileIsNeverOverwritten) {
    g_pref_A[kPrefMultiUser] = 1;
    write_journal(kSessionsFolder, kToday, {"precious"});
    write_journal(kActiveOrdersFolder, "_session", {"sold"});
    const std::string path = path_of(kSessionsFolder, kToday);
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // An account with full rights, such as root, can read the file whatever its permissions, so
    // the case cannot be set up there and the test is skipped.
    if (::access(path.c_str(), R_OK) == 0) GTEST_SKIP() << "running with rights to read anything";
    // Both ways into the day file are tried: merging into it, and looking for it at the start of a
    // day. Neither may treat a file it cannot read as one that is missing.
    merge_session_day(0);
    find_session(0);
    // Rights are given back first, since the check has to read the file.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_EQ(journal_texts(kSessionsFolder, kToday), (std::vector<std::string>{"precious"}));
}

// Two stations (processes) sharing the day file and the time clock: each merges its sessions
// and clocks its clerk in and out at the same time as the other.
TEST_F(Sessions, TwoStationsClosingIntoOneDayAndClockingAtOnceLoseNothing) {
    constexpr int kRounds = 12;
    g_pref_A[kPrefMultiUser] = 1;
    g_pref_A[kPrefLogEmployees] = 1;
    // The day file exists before the fork, so both stations merge into it and neither has to
    // create it.
    write_journal(kSessionsFolder, kToday, {});
    make_contact("ANN", "Employee");
    make_contact("BOB", "Employee");
    std::vector<pid_t> children;
    for (const char* station : {"ANN", "BOB"}) {
        // Each child has its own copy of the globals and shares just the files, as two real
        // stations would.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The station's own session and orders folders.
            platform::set_special_folder(platform::SpecialFolder::Preferences,
                                         home + "/Station" + station);
            if (MakeFolderRefs(kStartDocuments) != 0) ::_exit(2);
            assign_folders();
            MakeMUFolder("orders", kActiveOrdersFolder, kStationFolder);
            MakeMUFolder("session", kSessionFilesFolder, kStationFolder);
            stored_session(" 74", "Open");
            int failures = 0;
            for (int r = 0; r < kRounds; ++r) {
                // Each record carries station and round, "ANN 0" to "ANN 11", so sales can be told
                // apart from the clock events in the same journal.
                write_journal(kActiveOrdersFolder, "_session",
                              {std::string(station) + " " + std::to_string(r)});
                merge_session_day(0);
                g_current_clerk = station;
                // A result other than 0 counts as a failure and reaches the parent through the
                // exit code. 0 clocks the clerk in and 1 clocks out.
                failures += ClockControl(0);
                g_current_clerk = station;
                failures += ClockControl(1);
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Both children must have ended before the files are read, or the counts would be taken in the
    // middle of the work.
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto texts = journal_texts(kSessionsFolder, kToday);
    int sales = 0, events = 0;
    for (const std::string& t : texts) {
        if (t.find("ANN ") == 0 || t.find("BOB ") == 0) ++sales;
        if (t == "Log on" || t == "Log off") ++events;
    }
    // 2 stations with 12 rounds make 24 sales. Each round also clocks in and out, which makes 2 x
    // 12 x 2 = 48 events. A lower count means that one station overwrote the other's lines.
    EXPECT_EQ(sales, 2 * kRounds);
    EXPECT_EQ(events, 4 * kRounds);
    // One entry more than expected is read, 49 instead of 48, so that a surplus line would be
    // noticed too.
    const auto lines =
        list_entries(kTimeClockFolder, time_clock_list_name(stamp_now()), 4 * kRounds + 1);
    int clock_lines = 0;
    for (const std::string& l : lines)
        if (!l.empty()) ++clock_lines;
    EXPECT_EQ(clock_lines, 4 * kRounds);
}

} // namespace
