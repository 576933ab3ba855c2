/*
 * Checks how payments add up in the stored "DB DailyTotals" list, how finished sales and journal
 * records move to the archive, and when an unprocessed order brings up a question. A payment goes
 * in through write_totals under a clock set by the test, and the list is then read back from its
 * file, so the checks see what was stored. One payment touches an hour amount, an hour count and a
 * business day amount. The archive tests write orders or a journal first, then set g_start_seconds
 * and g_end_seconds, which the archive calls take as their range.
 */
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "storage/day_totals.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/order_lines.h"
#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "support/fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <map>

namespace {

// Turns a calendar time into the seconds that the test clock, the order dates and the archive
// range are all given in, so they can be compared directly.
int64_t at(int year, int month, int day, int hour, int minute, int second = 0) {
    return seconds_of({year, month, day, hour, minute, second});
}

class DayTotals : public TempHome {
protected:
    // The folders must exist before a list or journal is saved, and the dynamic arrays must be set
    // up before the journal test fills array 8. The money mask is ten characters wide, which fixes
    // the leading blanks in the expected amounts.
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        init_dynamic_arrays();
        g_bistal = 0;
        g_dollar = "#######.##";
        g_clearfield_A.fill(0);
    }
    void TearDown() override {
        platform::test_release_now();
        g_bistal = 0;
        TempHome::TearDown();
    }

    // Sets the clock first, because the hour and day entries are chosen from the time at which
    // write_totals runs. It expects success, so tests of a refused payment call write_totals
    // themselves.
    void pay(int64_t when, double amount) {
        platform::test_set_now_1904(when);
        EXPECT_EQ(write_totals(amount), 0);
    }
    // Clears list 3 and loads the file into it again, so entries left from an earlier read cannot
    // pass for stored ones. The caller gets a copy that later reads do not change.
    std::vector<std::string> totals() {
        CFIndexClear(3);
        EXPECT_EQ(open_list(5, 3, "DB DailyTotals"), 0);
        return gStringList_A[3];
    }
    // An index past the end reads as empty text, so a test can ask for an entry that was not
    // written. The sign is tested before the cast, which would turn a negative index into a huge
    // one.
    static std::string entry(const std::vector<std::string>& l, int k) {
        return k >= 0 && size_t(k) < l.size() ? l[size_t(k)] : std::string();
    }
    // Clears the list first, so the file holds just the given entries. A failed ASSERT here ends
    // only this helper; the calling test runs on.
    void save(int list, int folder, const std::string& name,
              const std::map<long, std::string>& entries) {
        CFIndexClear(list);
        for (auto& [k, v] : entries)
            CFIndexSet(list, k, v);
        ASSERT_EQ(save_list(list, name, folder), 0);
    }
    bool exists(int folder, const std::string& name) {
        std::string path;
        return folder_file_path(folder, name, path) == platform::kNoErr;
    }
};

} // namespace

TEST_F(DayTotals, PaymentsAddByHourAndByBusinessDay) {
    // Entry 60 is filled on purpose: the payments fall on day 60, whose amount belongs in entry
    // 100 + 60 = 160, so 60 itself must stay as it was.
    save(0, 5, "DB DailyTotals", {{200, "kept as read"}, {60, "unused entry"}});
    pay(at(2026, 3, 1, 14, 5), 12.50); // 1 March 2026 is day 60
    pay(at(2026, 3, 1, 14, 50), 0.10);
    pay(at(2026, 3, 1, 15, 0), 2.675);
    auto t = totals();
    // Hour 14 keeps its amount in entry 14 and its count in entry 24 + 14 = 38. The day entry adds
    // both hours: 12.60 + 2.68 = 15.28.
    EXPECT_EQ(entry(t, 14), "     12.60");
    EXPECT_EQ(entry(t, 38), "    2");
    EXPECT_EQ(entry(t, 15), "      2.68") << "rounded on the decimal value";
    EXPECT_EQ(entry(t, 39), "    1");
    EXPECT_EQ(entry(t, 160), "     15.28");
    EXPECT_EQ(entry(t, 200), "kept as read");
    EXPECT_EQ(entry(t, 60), "unused entry");
}

TEST_F(DayTotals, TotalsTooWideForTheMoneyMaskAreKept) {
    save(0, 5, "DB DailyTotals", {{14, "9999999.00"}, {160, "9999999.00"}});
    pay(at(2026, 3, 1, 14, 5), 5.00);
    // The first payment already brings the sum to 10000004.00, eleven characters for a mask of
    // ten. The second must therefore read a too wide entry back correctly before adding to it.
    pay(at(2026, 3, 1, 14, 6), 0.125);
    auto t = totals();
    EXPECT_EQ(entry(t, 14), " 10000004.12");
    EXPECT_EQ(entry(t, 160), " 10000004.12");
    g_dollar = "##########"; // whole currency
    // 10000004.12 + 12345678901 gives 12355678905 in whole currency, eleven digits where the mask
    // has ten places.
    pay(at(2026, 3, 1, 14, 7), 12345678901.0);
    EXPECT_EQ(entry(totals(), 14), " 12355678905");
}

TEST_F(DayTotals, DamagedTotalsAreKeptAsideAndTheOwnerIsToldOnce) {
    std::string path;
    // No totals file exists yet, so a result other than kNoErr is fine here; the test needs only
    // the path that is filled in.
    EXPECT_NE(folder_file_path(5, "DB DailyTotals", path), kNoFolderErr);
    write_text_file(path, "<plist><array><string>torn");
    pay(at(2026, 3, 1, 14, 5), 12.50);
    ASSERT_TRUE(platform::window_exists(kNoticeWindow));
    EXPECT_EQ(platform::control_text(kNoticeWindow, 1), "\rDay totals damaged");
    EXPECT_NE(read_text_file(home + "/console.log").find("\"DB DailyTotals\" could not be read"),
              std::string::npos);
    EXPECT_EQ(read_text_file(folder_path(5) + "/.DB DailyTotals.damaged"),
              "<plist><array><string>torn");
    EXPECT_EQ(entry(totals(), 14), "     12.50");

    // Takes the first notice fully down, its open flag and running timers included, so that a
    // window found after the next payment could come only from that payment.
    platform::close_window(kNoticeWindow);
    g_windowopen_A[kNoticeWindow] = 0;
    while (platform::test_running_timers() > 0)
        platform::test_fire_timers();
    pay(at(2026, 3, 1, 14, 6), 1.00);
    EXPECT_FALSE(platform::window_exists(kNoticeWindow));
    EXPECT_EQ(entry(totals(), 14), "     13.50");

    // Totals that are there but cannot be read are never replaced.
    platform::remove_file(path);
    ASSERT_EQ(platform::make_folder(home + "/elsewhere"), 0);
    // A link to a folder under the file's name gives something that exists but cannot be read as a
    // list, unlike the torn text above, which can be read and set aside.
    ASSERT_EQ(::symlink((home + "/elsewhere").c_str(), path.c_str()), 0);
    platform::test_set_now_1904(at(2026, 3, 1, 14, 7));
    EXPECT_NE(write_totals(1.00), 0);
    EXPECT_TRUE(platform::is_folder(path));
}

TEST_F(DayTotals, HourZeroKeepsItsAmountFromOnePaymentToTheNext) {
    pay(at(2026, 3, 2, 0, 10), 4.00);
    pay(at(2026, 3, 2, 0, 40), 6.25);
    auto t = totals();
    // Hour 0 does not follow the rule of the other hours tested here, where the entry equals the
    // hour. Its amount lies in entry 48, just past the counts in 24 to 47.
    EXPECT_EQ(daily_hour_amount_entry(0), kDailyHour0AmountEntry);
    EXPECT_EQ(entry(t, 48), "     10.25");
    EXPECT_EQ(entry(t, 24), "    2");
    EXPECT_EQ(entry(t, 161), "     10.25");

    // Table service: 00:10 belongs to the day before, but the hour is the clock's.
    g_bistal = 1;
    // 3 March is day 62, but the business day is still 2 March, day 61. So entry 161 grows to
    // 11.25 and entry 162 stays empty, while the hour amount still goes to entry 48.
    pay(at(2026, 3, 3, 0, 10), 1.00);
    t = totals();
    EXPECT_EQ(entry(t, 48), "     11.25");
    EXPECT_EQ(entry(t, 161), "     11.25");
    EXPECT_EQ(entry(t, 162), "");
}

TEST_F(DayTotals, SessionClearOfEntries1To100TakesEveryHourAndNoDay) {
    // Clearing a session's totals blanks entries 1-100: every hourly entry must lie there.
    for (int h = 0; h < 24; ++h) {
        EXPECT_GE(daily_hour_amount_entry(h), 1);
        EXPECT_LE(daily_hour_amount_entry(h), 100);
        EXPECT_GE(daily_hour_count_entry(h), 1);
        EXPECT_LE(daily_hour_count_entry(h), 100);
    }
    // Runs to 366 so that the last day of a leap year is covered too.
    for (int d = 1; d <= 366; ++d)
        EXPECT_GT(daily_day_amount_entry(d), 100);
}

TEST_F(DayTotals, TwoStationsPayingAtOnceLoseNothing) {
    constexpr int kEach = 40;
    // Set before the fork, so both child processes inherit the same time and compete for the same
    // three entries.
    platform::test_set_now_1904(at(2026, 3, 1, 9, 0));
    std::vector<pid_t> stations;
    for (int s = 0; s < 2; ++s) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit, so it does not run the rest of the test or the fixture's
        // cleanup, which would work on the home folder the parent still uses. Its exit code is how
        // a failed write reaches the parent.
        if (pid == 0) {
            for (int k = 0; k < kEach; ++k)
                if (write_totals(0.25) != 0) ::_exit(1);
            ::_exit(0);
        }
        stations.push_back(pid);
    }
    for (pid_t pid : stations) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto t = totals();
    // 2 x 40 payments of 0.25 make 20.00 and a count of 80. If one station read the list before
    // the other had stored its change, that payment would be missing from these sums.
    EXPECT_EQ(entry(t, 9), "     20.00");
    EXPECT_EQ(entry(t, 33), "   80");
    EXPECT_EQ(entry(t, 160), "     20.00");
}

TEST_F(DayTotals, ArchivingMovesPostedPaidSalesOfTheRangeOnly) {
    // Stores an order in folder 18 with its date and time in entry 225, its status in 229 and its
    // balance in 301. Except for Sale-00007, each order that must stay differs from Sale-00001 in
    // one deciding point: balance, status, date or name prefix.
    auto order = [&](const std::string& name, const std::string& status, const std::string& bal,
                     int64_t when) {
        save(5, 18, name,
             {{225, short_date(when) + "    " + seconds_text(when)}, {229, status}, {301, bal}});
    };
    const int64_t inside = at(2026, 3, 10, 12, 0);
    order("Sale-00001", "Posted", " 0.00", inside);
    order("Sale-00002", "Posted", " 5.00", inside);
    order("Sale-00003", "Logged", " 0", inside);
    order("Sale-00004", "Posted", " 0", at(2026, 4, 2, 12, 0));
    order("Buy-00005", "Posted", " 0", inside);
    order("Sale-00006", "Posted", "", at(2026, 3, 1, 0, 0)); // the first second of the range
    order("Sale-00007", "Posted", " 0", inside);
    save(5, 14, "Sale-00007", {{229, "archived earlier"}});

    g_start_seconds = at(2026, 3, 1, 0, 0);
    g_end_seconds = at(2026, 3, 31, 23, 59, 59);
    EXPECT_EQ(archive_sales_files(), 0);

    // Checks both folders for each name: an archived order must be gone from 18, and one that
    // stays must not appear in 14. Sale-00006 also shows that an empty balance counts as paid.
    for (auto [name, archived] : std::vector<std::pair<std::string, bool>>{{"Sale-00001", true},
                                                                           {"Sale-00002", false},
                                                                           {"Sale-00003", false},
                                                                           {"Sale-00004", false},
                                                                           {"Buy-00005", false},
                                                                           {"Sale-00006", true}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(exists(14, name), archived);
        EXPECT_EQ(exists(18, name), !archived);
    }
    // An archive of the same name is never replaced; the order stays posted.
    EXPECT_TRUE(exists(18, "Sale-00007"));
    CFIndexClear(6);
    EXPECT_EQ(open_list(14, 6, "Sale-00007"), 0);
    EXPECT_EQ(CFIndexGet(6, 229), "archived earlier");
}

TEST_F(DayTotals, JournalArchiveKeepsTheRecordsOutsideTheRange) {
    // Builds one journal record in g_array_A and appends it to array 8. The fields are cleared
    // first, so nothing carries over from the record before.
    auto record = [](const std::string& id, int64_t when) {
        clearTransactionData();
        g_array_A[1] = id;
        g_array_A[12] = "10-Sell";
        g_array_A[14] = when ? seconds_text(when) : "";
        AddTransaction();
    };
    dyn_empty(8);
    // "before" and "first" are one second apart, as are "last" and "after", so both ends of the
    // range are tested as inclusive.
    record("before", at(2026, 2, 28, 23, 59, 59));
    record("first", at(2026, 3, 1, 0, 0));
    record("last", at(2026, 3, 31, 23, 59, 59));
    record(" - ", 0); // a separator, no date (stored without its trailing blank)
    record("after", at(2026, 4, 1, 0, 0));
    ASSERT_EQ(write_session("_TransactionJournal", 17), 0);

    g_start_seconds = at(2026, 3, 1, 0, 0);
    g_end_seconds = at(2026, 3, 31, 23, 59, 59);
    // The archive's name carries this moment: 2026-12-05 09:07:30 becomes 20261205090730.
    platform::test_set_now_1904(at(2026, 12, 5, 9, 7, 30));
    EXPECT_EQ(archive_transactions(), 0);

    // Reads a journal file into array 9, apart from the session array 8, and returns the text at
    // the start of each record. A failed read gives an empty list, which matches none of the
    // expected ones.
    auto ids = [](const std::string& name, int folder) {
        std::vector<std::string> out;
        if (read_dayfile(name, folder) != 0) return out;
        for (int32_t k = 0; k <= dyn_last(9); ++k)
            out.push_back(get_fixed_text(dyn_peek(9, k), 64));
        return out;
    };
    const std::vector<std::string> all = {"New", "before", "first", "last", " -", "after"};
    EXPECT_EQ(ids("_TransactionJournal", 17),
              (std::vector<std::string>{"New", "before", " -", "after"}));
    EXPECT_EQ(ids("DB All Sold-backup", 17), all);
    // The archive file takes the whole journal as it stood, not only the range. That is why the
    // second run below stores just the four records left by the first.
    EXPECT_EQ(ids("DB Sold- 20261205090730", 14), all);

    // A second archive in the same second never replaces the first.
    EXPECT_EQ(archive_transactions(), 0);
    EXPECT_EQ(ids("DB Sold- 20261205090730", 14), all);
    EXPECT_EQ(ids("DB Sold- 20261205090730-2", 14),
              (std::vector<std::string>{"New", "before", " -", "after"}));
}

TEST_F(DayTotals, PrintAllAsksOnlyForAnUnsentTableServiceOrder) {
    platform::test_script_dialogs(true);
    // Sets up the state in which the question is due. Each quiet case then changes one condition,
    // so a result of 0 can be put down to that condition alone.
    auto ready = [] {
        g_bistal = 1;
        g_doVUSK = 0;
        gSM = 0;
        gAT = kSalesOrderTab;
        logical_record_A[1] = 1;
        g_prefstring_A[kPrefPrinter3Filter] = "Kitchen";
        g_orderstatus = 1;
        CFIndexClear(g_invoice_array);
    };
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case quiet[] = {
        {"not table service", [] { g_bistal = 0; }},
        {"purchase mode", [] { gSM = 1; }},
        {"kiosk link", [] { g_doVUSK = 1; }},
        {"items tab", [] { gAT = kItemsTab; }},
        {"no line", [] { logical_record_A[1] = 0; }},
        {"no remote filter", [] { g_prefstring_A[kPrefPrinter3Filter].clear(); }},
        {"posted order", [] { g_orderstatus = 2; }},
        {"already printed", [] { CFIndexSet(g_invoice_array, 601, "Printed"); }},
    };
    platform::test_clear_asked_dialogs();
    for (const Case& c : quiet) {
        SCOPED_TRACE(c.what);
        ready();
        c.change();
        EXPECT_EQ(check_printall(4, 2), 0);
    }
    EXPECT_TRUE(platform::test_asked_dialogs().empty());

    ready();
    // "Edit" in entry 601 does not count as printed, so the question still comes.
    CFIndexSet(g_invoice_array, 601, "Edit");
    g_storemenunum = 0;
    platform::test_push_button_answer(2);
    EXPECT_EQ(check_printall(4, 2), 2);
    EXPECT_EQ(g_storemenunum, 0);
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(platform::test_asked_dialogs().back().title, "This order has not been processed.");
    EXPECT_EQ(platform::test_asked_dialogs().back().buttons[0], "Yes");

    // Answer 1 also keeps the menu and item passed in, 4 and 2, while answer 2 above left
    // g_storemenunum at 0.
    platform::test_push_button_answer(1);
    EXPECT_EQ(check_printall(4, 2), 1);
    EXPECT_EQ(g_storemenunum, 4);
    EXPECT_EQ(g_storemenuitem, 2);
    // These globals outlive the test, and this fixture's own TearDown resets only g_bistal among
    // them.
    logical_record_A[1] = 0;
    g_prefstring_A[kPrefPrinter3Filter].clear();
    g_orderstatus = 0;
    gAT = kItemsTab;
}
