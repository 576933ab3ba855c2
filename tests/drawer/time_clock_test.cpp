// Clerks and the time clock: clocking in and out, the worked seconds, the day's time-clock list,
// the journal events and the clerks table.
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "drawer/drawer_fixture.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "drawer/time_clock.h"
#include "platform/testing_gui.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

namespace {

// The tests clock through clock() and read the outcome from three contact fields: 91 holds the
// clock-in stamp, 92 the clock-out stamp and 93 the worked seconds, found at indexes 90 to 92.
// ClockControl gives 0 when it has clocked and 1 when it has not.
class TimeClock : public DrawerTest {
protected:
    std::vector<std::string> contact(const std::string& id) {
        return list_entries(kContactFolder, id, 93);
    }
    std::vector<std::string> clock_lines() {
        std::vector<std::string> lines;
        // Reads up to 20 entries of the list for 15 March 2026 and drops the empty ones, so the
        // size is the number of events.
        for (const std::string& l : list_entries(kTimeClockFolder, " 20260315", 20))
            if (!l.empty()) lines.push_back(l);
        return lines;
    }
    int clock(const std::string& id, int16_t kind) {
        // ClockControl takes the employee from this global, not from an argument. Kind 0 clocks in
        // and kind 1 clocks out.
        g_current_clerk = id;
        return ClockControl(kind);
    }
};

TEST_F(TimeClock, InAtNineOutAtHalfPastFiveAddsThirtyThousandSixHundredSeconds) {
    make_contact("KIM", "Employee", "Clerk", {{93, " 100"}});
    set_now(2026, 3, 15, 9, 0, 0);
    // Kept now, because set_now moves the clock on before the day list is checked.
    const int64_t in = stamp_now();
    EXPECT_EQ(clock("KIM", 0), 0);
    EXPECT_EQ(contact("KIM")[90], seconds_text(in)) << "the unsigned count";
    EXPECT_EQ(contact("KIM")[91], "");
    set_now(2026, 3, 15, 17, 30, 0);
    EXPECT_EQ(clock("KIM", 1), 0);
    const auto c = contact("KIM");
    // Clocking out empties the clock-in stamp and fills the clock-out stamp, the reverse of
    // clocking in.
    EXPECT_EQ(c[90], "");
    EXPECT_EQ(c[91], seconds_text(stamp_now()));
    // From 09:00 to 17:30 is 8.5 hours, or 30600 seconds; added to the 100 already there this
    // gives 30700, written with a leading blank.
    EXPECT_EQ(c[92], " 30700");
    const auto lines = clock_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Log On :\tKIM\t03/15/26\t09:00:00\t" + seconds_text(in) + "\t\r");
    // rfind with position 0 matches only at the start, so the rest of the line is left open.
    EXPECT_EQ(lines[1].rfind("Log Off :\tKIM\t03/15/26\t17:30:00\t", 0), 0u);
}

TEST_F(TimeClock, StampsInTheOldSignedFormAndEmptyTotalsCount) {
    struct Case {
        const char* what;
        std::string in_field;
        std::string worked;
        std::string expected;
    };
    set_now(2026, 3, 15, 12, 0, 0);
    const int64_t now = stamp_now();
    // A stamp above 2^31 turns negative when read as signed 32-bit: 3700000000 becomes -594967296.
    // Adding 2^32 gives the true stamp back.
    const int64_t signed_in = (now - 3600) - (int64_t(1) << 32); // how a signed writer left it
    // The first row adds 3600 to 5, and the second counts an empty total as 0 and adds 60. In the
    // third the clock-in lies 500 seconds ahead, so nothing is added and 7 stays.
    const Case cases[] = {
        {"signed clock-in", std::to_string(signed_in), " 5", " 3605"},
        {"empty total", seconds_text(now - 60), "", " 60"},
        {"clock set back", seconds_text(now + 500), " 7", " 7"},
    };
    for (const Case& c : cases) {
        make_contact("KIM", "Employee", "Clerk", {{91, c.in_field}, {93, c.worked}});
        EXPECT_EQ(clock("KIM", 1), 0) << c.what;
        EXPECT_EQ(contact("KIM")[92], c.expected) << c.what;
    }
}

TEST_F(TimeClock, ClockingInTwiceAsksAndClockingOutTwiceIsRefused) {
    make_contact("KIM", "Employee");
    g_sessionlogon = 1;
    MakeSessionWindow(); // the questions are sheets on window 36
    EXPECT_EQ(clock("KIM", 0), 0);
    // The dialogs pile up in a list, so it is emptied to prove that the next one comes from the
    // second call.
    platform::test_clear_asked_dialogs();
    const auto before = contact("KIM");
    EXPECT_EQ(clock("KIM", 0), 1);
    ASSERT_FALSE(platform::test_asked_dialogs().empty());
    EXPECT_EQ(platform::test_asked_dialogs().back().title, "You are Clocked In");
    EXPECT_EQ(contact("KIM"), before) << "the question changes nothing";

    EXPECT_EQ(clock("KIM", 1), 0);
    platform::test_clear_asked_dialogs();
    EXPECT_EQ(clock("KIM", 1), 1);
    ASSERT_FALSE(platform::test_asked_dialogs().empty());
    EXPECT_EQ(platform::test_asked_dialogs().back().title, "TimeClock Error");
    // Four calls leave two lines: the repeated clock-in and the refused clock-out add none.
    EXPECT_EQ(clock_lines().size(), 2u);
}

TEST_F(TimeClock, TheDayListIsNamedByYearMonthAndDayWithALeadingBlank) {
    EXPECT_EQ(time_clock_list_name(seconds_of({2010, 3, 15, 8, 0, 0})), " 20100315");
    // One blank and eight digits.
    EXPECT_EQ(time_clock_list_name(seconds_of({2010, 3, 15, 8, 0, 0})).size(), 9u);
}

TEST_F(TimeClock, EventsGoIntoTodaysDayFileOnlyWithPreference177) {
    make_contact("KIM", "Employee");
    // The last part is the day of the year: 31 + 28 + 15 = 74 for 15 March.
    const std::string day = "_session_2026_074";
    write_journal(kSessionsFolder, day, {});
    clock("KIM", 0);
    EXPECT_TRUE(journal_texts(kSessionsFolder, day).empty());

    // Switched on only after the clock-in, so the day file gets the log off alone.
    g_pref_A[kPrefLogEmployees] = 1;
    set_now(2026, 3, 15, 17, 0, 0);
    clock("KIM", 1);
    EXPECT_EQ(journal_texts(kSessionsFolder, day), std::vector<std::string>{"Log off"});
    // The last argument picks which field of each event is read.
    EXPECT_EQ(journal_texts(kSessionsFolder, day, 12), std::vector<std::string>{"70-Event"});
    EXPECT_EQ(journal_texts(kSessionsFolder, day, 10), std::vector<std::string>{"KIM"});
    EXPECT_EQ(journal_texts(kSessionsFolder, day, 14),
              std::vector<std::string>{seconds_text(stamp_now())});

    // Table service: an event between midnight and five belongs to the day before.
    g_bistal = 1;
    set_now(2026, 3, 16, 2, 0, 0);
    const std::string business_day = "_session_2026_074"; // 16 March 02:00 is still the 15th
    // Written empty again, so the "Log off" from above is gone and one event is expected.
    write_journal(kSessionsFolder, business_day, {});
    clock("KIM", 0);
    // The stamp is moved back with the event: one day, 86400 seconds, less than the clock shows.
    EXPECT_EQ(journal_texts(kSessionsFolder, business_day, 14),
              std::vector<std::string>{seconds_text(stamp_now() - 86400)});
    g_bistal = 0;
}

TEST_F(TimeClock, TheClerksTableFollowsClockingInAndOut) {
    // An entry ending in " - " is a clerk who is not logged on. ANN finds slot 1 whatever the case
    // of the letters, while CAT, who has no slot, goes into the one after g_inclerk.
    g_clerks_A[1] = "ann - ";
    g_clerks_A[2] = "BOB - ";
    g_inclerk = 2;
    make_contact("ANN", "Employee");
    make_contact("CAT", "Employee");
    clock("ANN", 0);
    EXPECT_EQ(g_clerks_A[1], "ANN") << "the ID as typed";
    EXPECT_EQ(g_clerks_logged_on, 1);
    clock("CAT", 0);
    EXPECT_EQ(g_clerks_A[3], "CAT");
    EXPECT_EQ(g_clerks_logged_on, 2);
    clock("ANN", 1);
    EXPECT_EQ(g_clerks_A[1], "ANN - ");
    EXPECT_EQ(g_clerks_logged_on, 1);
    // An ID without a record clocks nothing but is listed.
    EXPECT_EQ(clock("NEW", 0), 1);
    EXPECT_EQ(g_clerks_A[4], "NEW");
}

TEST_F(TimeClock, ScanClerkAcceptsOnlyEmployeesByExactType) {
    make_contact("KIM", "Employee");
    // The type must match to the letter: "employee" is turned away just as "Customer" is.
    make_contact("LOU", "employee");
    make_contact("CUS", "Customer");
    EXPECT_EQ(scan_clerk("KIM"), 0);
    EXPECT_EQ(g_current_clerk, "KIM");
    EXPECT_EQ(scan_clerk("LOU"), -2);
    EXPECT_EQ(platform::test_asked_dialogs().back().title, "LOU is not an Employee");
    // A refusal also clears the clerk accepted before, so KIM does not stay current.
    EXPECT_EQ(g_current_clerk, "");
    EXPECT_EQ(scan_clerk("NOPE"), -2);
    EXPECT_EQ(platform::test_asked_dialogs().back().title, "NOPE is not a valid Account ID");
    EXPECT_EQ(scan_clerk("CUS"), -2);
}

TEST_F(TimeClock, GetClerkChecksByPreference162AndTheCheckFlag) {
    make_contact("KIM", "Employee");
    // Without preference 162 the ID comes back unchecked, and the last argument does not alter the
    // result. With it, an unknown ID comes back empty.
    EXPECT_EQ(GetClerk("NOPE", 0, 0, 0), "NOPE");
    EXPECT_EQ(GetClerk("NOPE", 0, 0, 1), "NOPE") << "told, but taken";
    g_pref_A[kPrefRequireLogOn] = 1;
    EXPECT_EQ(GetClerk("NOPE", 0, 0, 0), "");
    EXPECT_EQ(GetClerk("KIM", 0, 0, 0), "KIM");
    EXPECT_EQ(authorize_employee("KIM"), 1);
    EXPECT_EQ(authorize_employee("NOPE"), -1);
}

} // namespace
