#include "common/command_queue.h"
#include "common/dates.h"

#include "common/front_window.h"
#include "common/session_state.h"
#include "common/window_numbers.h"
#include "drawer/session_files.h"
#include "platform/clock.h"
#include "storage/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace {

// Seconds since 1 January 1904 computed independently, through the C library's UTC calendar.
int64_t reference_seconds(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return static_cast<int64_t>(timegm(&t)) + 2082844800;
}

class Clock : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        reset();
        platform::test_release_now();
    }
    static void reset() {
        g_bistal = 0;
        g_opensalesday = 0;
        g_drawer_started = 0;
        g_menuNum = 0;
        g_menuItem = 0;
        g_windowtoclose = 0;
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
        g_pref_A[kPrefMultiUser] = 0;
    }
    static void at(int y, int mo, int d, int h, int mi = 0, int s = 0) {
        platform::test_set_now_1904(reference_seconds(y, mo, d, h, mi, s));
    }
};

} // namespace

TEST(Stamps, ConversionsAgreeWithAnIndependentCalendar) {
    struct {
        int y, mo, d, h, mi, s;
    } cases[] = {
        {1904, 1, 1, 0, 0, 0},     {1904, 2, 29, 12, 0, 0}, {1970, 1, 1, 0, 0, 0},
        {2000, 2, 29, 23, 59, 59}, {2011, 3, 10, 3, 0, 0},  {2038, 1, 19, 3, 14, 8},
        {2040, 2, 6, 6, 28, 16},   {2040, 2, 7, 0, 0, 0},   {2100, 3, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        DateTime w{c.y, c.mo, c.d, c.h, c.mi, c.s};
        int64_t ref = reference_seconds(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(seconds_of(w), ref) << c.y << "-" << c.mo << "-" << c.d;
        DateTime back = date_time_of(ref);
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.mo);
        EXPECT_EQ(back.day, c.d);
        EXPECT_EQ(back.hour, c.h);
        EXPECT_EQ(back.minute, c.mi);
        EXPECT_EQ(back.second, c.s);
    }
    // 2^32 seconds after the epoch falls on 6 February 2040 at 06:28:16: no wrap.
    EXPECT_EQ(seconds_of({2040, 2, 6, 6, 28, 16}), int64_t(1) << 32);
}

TEST(Stamps, SecondsText) {
    EXPECT_EQ(seconds_text(3382128000), " 3382128000");
    EXPECT_EQ(stamp_of_text(" 3382128000"), 3382128000);
    EXPECT_EQ(stamp_of_text("-1"), 4294967295); // a signed writer's form
    EXPECT_EQ(stamp_of_text("-912839296"), 3382128000);
    EXPECT_EQ(stamp_of_text(" 4294967296"), 4294967296); // past 2040 the count just grows
    EXPECT_EQ(stamp_of_text("garbage"), 0);
    EXPECT_EQ(short_date(reference_seconds(2010, 12, 31, 18)), "12/31/10");
    EXPECT_EQ(datefromseconds(reference_seconds(2041, 7, 4)), "07/04/41");
}

TEST_F(Clock, LocaldateKinds) {
    at(2011, 3, 10, 14, 30, 5);
    int64_t now = reference_seconds(2011, 3, 10, 14, 30, 5);
    EXPECT_EQ(localdate(0), "03/10/11     " + std::to_string(now));
    EXPECT_EQ(localdate(3), "03/10/11");
    EXPECT_NE(localdate(1).find("2011"), std::string::npos) << localdate(1);
    EXPECT_NE(localdate(2).find("2011"), std::string::npos) << localdate(2);
    EXPECT_EQ(localdate(4), "");
    // The stamp reads back through the order-date reader.
    EXPECT_EQ(convert_orderdate_seconds(localdate(0)), now);
}

TEST_F(Clock, OrderDates) {
    EXPECT_EQ(convert_orderdate_seconds("12/31/10"), reference_seconds(2010, 12, 31));
    int64_t stamp = reference_seconds(2012, 6, 1, 9, 15);
    EXPECT_EQ(convert_orderdate_seconds("06/01/12    " + seconds_text(stamp)), stamp);
    // A signed writer's negative count reads as the same moment.
    int64_t late = reference_seconds(2035, 6, 1, 9, 15);
    EXPECT_EQ(convert_orderdate_seconds("06/01/35    " + std::to_string(late - (int64_t(1) << 32))),
              late);
    EXPECT_EQ(convert_orderdate_seconds("xx"), 0);
}

TEST_F(Clock, AdjustTime) {
    int64_t before = reference_seconds(2011, 3, 10, 4, 59);
    int64_t five = reference_seconds(2011, 3, 10, 5, 0);
    EXPECT_EQ(adjust_time(seconds_text(before)), seconds_text(before));
    g_bistal = 1;
    EXPECT_EQ(adjust_time(seconds_text(before)), seconds_text(before - 86400));
    EXPECT_EQ(adjust_time(seconds_text(five)), seconds_text(five));
}

TEST_F(Clock, BusinessDayAcrossMidnightAndFive) {
    struct {
        int mo, d, h, mi;
        int16_t plain, table_service;
    } cases[] = {
        {3, 9, 23, 59, 68, 68}, {3, 10, 0, 0, 69, 68}, {3, 10, 3, 0, 69, 68},
        {3, 10, 4, 59, 69, 68}, {3, 10, 5, 0, 69, 69}, {3, 10, 12, 0, 69, 69},
    };
    for (const auto& c : cases) {
        at(2011, c.mo, c.d, c.h, c.mi);
        g_bistal = 0;
        EXPECT_EQ(GetDayOfYearForCurrentDate(), c.plain) << c.d << " " << c.h << ":" << c.mi;
        g_bistal = 1;
        EXPECT_EQ(GetDayOfYearForCurrentDate(), c.table_service) << c.d << " " << c.h;
    }
}

TEST_F(Clock, NewYearBeforeFiveBelongsToTheOldYear) {
    g_bistal = 1;
    at(2013, 1, 1, 2);
    EXPECT_EQ(GetDayOfYearForCurrentDate(), 366); // 2012 was a leap year
    EXPECT_EQ(format_clerk_session("ann"), "_session_2012_366");
    EXPECT_EQ(format_session(GetDayOfYearForCurrentDate(), 0), "_session_2012_366");
    at(2012, 1, 1, 4, 59);
    EXPECT_EQ(GetDayOfYearForCurrentDate(), 365);
    EXPECT_EQ(format_clerk_session("ann"), "_session_2011_365");
    at(2012, 1, 1, 5);
    EXPECT_EQ(format_clerk_session("ann"), "_session_2012_001");
    g_bistal = 0;
    at(2013, 1, 1, 2);
    EXPECT_EQ(format_clerk_session("ann"), "_session_2013_001");
}

TEST_F(Clock, CalendarDays) {
    EXPECT_EQ(GetDayOfYear(3, 1, 2012), 61);
    EXPECT_EQ(GetDayOfYear(3, 1, 2011), 60);
    EXPECT_EQ(GetDayOfYear(12, 31, 2012), 366);
    DateTime feb1 = DayOfYearGetDate(32, 2011);
    EXPECT_EQ(feb1.month, 2);
    EXPECT_EQ(feb1.day, 1);
    DateTime day0 = DayOfYearGetDate(0, 2011);
    EXPECT_EQ(day0.year, 2010);
    EXPECT_EQ(day0.month, 12);
    EXPECT_EQ(day0.day, 31);
}

TEST_F(Clock, ChecktimeQueuesTheDayChange) {
    at(2011, 3, 10, 9);
    g_opensalesday = 68; // yesterday
    g_windowopen_A[kSellingWindow] = 1;
    g_drawer_started = 1;
    EXPECT_EQ(checktime(), 0);
    EXPECT_EQ(g_menuNum, 17100);
    EXPECT_EQ(g_opensalesday, 68);
    EXPECT_EQ(g_drawer_started, 1);
    EXPECT_EQ(g_windowtoclose, 0);
}

TEST_F(Clock, ChecktimeClosesTheSellingWindowAt2359) {
    at(2011, 3, 10, 23, 59, 30);
    g_windowopen_A[kSellingWindow] = 1;
    g_drawer_started = 1;
    g_opensalesday = 69;
    EXPECT_EQ(checktime(), 1);
    EXPECT_EQ(g_windowtoclose, 1);
    EXPECT_EQ(g_drawer_started, 0);
    EXPECT_EQ(g_opensalesday, 0);
    EXPECT_EQ(g_menuNum, 0);
}

TEST_F(Clock, ChecktimeOtherwiseDoesNothing) {
    g_windowopen_A[kSellingWindow] = 1;
    g_drawer_started = 1;
    g_opensalesday = 69;
    at(2011, 3, 10, 23, 58);
    EXPECT_EQ(checktime(), 0); // not yet 23:59
    g_bistal = 1;
    at(2011, 3, 10, 23, 59);
    EXPECT_EQ(checktime(), 0); // table-service mode never closes at 23:59
    at(2011, 3, 11, 4, 30);
    EXPECT_EQ(checktime(), 0); // still the business day of 10 March
    g_bistal = 0;
    g_windowopen_A[kSellingWindow] = 0;
    at(2011, 3, 10, 23, 59);
    EXPECT_EQ(checktime(), 0); // selling window closed
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(g_windowtoclose, 0);
    EXPECT_EQ(g_drawer_started, 1);
    EXPECT_EQ(g_opensalesday, 69);
}

TEST_F(Clock, ChecktimeKeepsTheOldYearsSalesDayUntilFive) {
    g_bistal = 1;
    g_opensalesday = 366; // opened on 31 December 2012
    at(2013, 1, 1, 2);
    EXPECT_EQ(checktime(), 0);
    EXPECT_EQ(g_menuNum, 0);
    at(2013, 1, 1, 5);
    EXPECT_EQ(checktime(), 0);
    EXPECT_EQ(g_menuNum, 17100);
}

TEST_F(Clock, SessionNames) {
    at(2011, 3, 10, 12);
    EXPECT_EQ(format_session(5, 0), "_session_2011_005");
    EXPECT_EQ(format_session(42, 2011), "_session_2011_042");
    EXPECT_EQ(format_session(123, 2011), "_session_2011_123");
    EXPECT_EQ(format_clerk_session("ann"), "_session_2011_069");
    g_pref_A[kPrefMultiUser] = 1;
    EXPECT_EQ(format_clerk_session("ann"), "_session_2011_069_ann");
}

TEST(ShowTime, HoursAndMinutes) {
    EXPECT_EQ(show_time(3661), "Hrs : 01: 01");
    EXPECT_EQ(show_time(0), "");
    EXPECT_EQ(show_time(25 * 3600 + 5 * 60), "Hrs : 01: 05");
}
