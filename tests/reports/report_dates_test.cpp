// Report date ranges: the date controls a code sets, and the span and date line read from them.
#include "reports_fixture.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "exchange/end_of_day.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_dates.h"
#include "storage/day_totals.h"
#include "storage/folders.h"

namespace {

// The production calls take a date code and no window, so the tests open their window under this
// number and make the clocks in it.
constexpr int W = kReportBrowserWindow;

class ReportDates : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        ASSERT_EQ(platform::create_window(W, platform::WindowKind::Document, {40, 40, 600, 900},
                                          "Reports"),
                  0);
        // Both clocks have to exist before any helper below runs, because they are reached by
        // window and control number.
        for (int c : {kStartDateControl, kEndDateControl})
            platform::create_control(W, c, platform::ControlKind::Clock, {10, 10, 30, 120});
    }
    void TearDown() override {
        platform::close_window(W);
        ReportsTest::TearDown();
    }
    // Fills in the date alone, so the hour, minute and second keep the defaults of DateTime.
    static void set_control(int control, int y, int m, int d) {
        DateTime t;
        t.year = y;
        t.month = m;
        t.day = d;
        SetControlClockDate(W, control, t);
    }
    // Reads a clock back as zero-padded year-month-day, for example 2026-03-09, so dates can be
    // compared as plain text.
    static std::string control(int c) {
        DateTime t;
        GetControlClockDate(W, c, t);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
        return buf;
    }
    // The order matters: setReportDates writes the controls for the code, then GetReportDate reads
    // them to work out the span and the date line. GetReportDate takes no argument and finds the
    // code in g_date_range, so that is set first.
    static void run(int16_t code) {
        g_date_range = code;
        setReportDates(code);
        GetReportDate();
    }
};

// Today, this month and this year follow the clock: with now in February 2028 and the control in
// January 2027, this month is February 2028. Last month counts back from the start control
// instead: now is June 2026, but a control at 2026-01-15 gives December 2025. One day and all
// dates leave the start control as it was. A day begins at 05:00, so 04:59 on March 10 still
// belongs to March 9.
TEST_F(ReportDates, CodesSetTheControlsAndTheSpan) {
    struct Case {
        const char* name;
        int now[5]; // y m d h min
        int start_control[3];
        int16_t code;
        const char* want_start;
        const char* want_end;
        const char* date_line;
    } cases[] = {
        {"today at 04:59 is yesterday",
         {2026, 3, 10, 4, 59},
         {2026, 1, 1},
         kRangeToday,
         "2026-03-09",
         "2026-03-09",
         "Today's Sales : 03/09/26"},
        {"today at 05:00",
         {2026, 3, 10, 5, 0},
         {2026, 1, 1},
         kRangeToday,
         "2026-03-10",
         "2026-03-10",
         "Today's Sales : 03/10/26"},
        {"last month from January",
         {2026, 6, 1, 12, 0},
         {2026, 1, 15},
         kRangeLastMonth,
         "2025-12-01",
         "2025-12-31",
         "Last Month : 12/01/25 to 12/31/25"},
        {"last month into a leap February",
         {2028, 3, 5, 12, 0},
         {2028, 3, 5},
         kRangeLastMonth,
         "2028-02-01",
         "2028-02-29",
         "Last Month : 02/01/28 to 02/29/28"},
        {"this month, a leap February",
         {2028, 2, 10, 12, 0},
         {2027, 1, 1},
         kRangeThisMonth,
         "2028-02-01",
         "2028-02-29",
         "This Month : 02/01/28 to 02/29/28"},
        {"this month, February",
         {2027, 2, 10, 12, 0},
         {2027, 1, 1},
         kRangeThisMonth,
         "2027-02-01",
         "2027-02-28",
         "This Month : 02/01/27 to 02/28/27"},
        {"this year",
         {2026, 7, 4, 12, 0},
         {2020, 1, 1},
         kRangeThisYear,
         "2026-01-01",
         "2026-12-31",
         "This Year : 01/01/26 to 12/31/26"},
        {"one day",
         {2026, 7, 4, 12, 0},
         {2026, 5, 17},
         kRangeOneDay,
         "2026-05-17",
         "2026-05-17",
         "For Date : 05/17/26"},
        {"all dates",
         {2026, 7, 4, 12, 0},
         {2026, 5, 17},
         kRangeAllDates,
         "2026-05-17",
         "",
         "All Dates"},
        {"past 2040",
         {2041, 3, 2, 12, 0},
         {2041, 1, 1},
         kRangeThisMonth,
         "2041-03-01",
         "2041-03-31",
         "This Month : 03/01/41 to 03/31/41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_now(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4]);
        set_control(kStartDateControl, c.start_control[0], c.start_control[1], c.start_control[2]);
        // This date is the expected end of no case, so a match below shows that the code itself
        // wrote the end control.
        set_control(kEndDateControl, 2026, 8, 8);
        run(c.code);
        EXPECT_EQ(control(kStartDateControl), c.want_start);
        // An empty want_end, as for all dates, leaves both the end control and the end of the span
        // unchecked.
        if (c.want_end[0]) {
            EXPECT_EQ(control(kEndDateControl), c.want_end);
        }
        EXPECT_EQ(g_browserinfo_A[kInfoDateLine], c.date_line);
        const DateTime s = date_time_of(g_start_seconds);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", s.year, s.month, s.day);
        EXPECT_EQ(std::string(buf), c.want_start);
        EXPECT_EQ(s.hour * 3600 + s.minute * 60 + s.second, 0);
        if (c.want_end[0]) {
            const DateTime e = date_time_of(g_end_seconds);
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", e.year, e.month, e.day);
            EXPECT_EQ(std::string(buf), c.want_end);
            // The span runs to the last second of its final day: 23 x 3600 + 59 x 60 + 59 = 86399.
            EXPECT_EQ(e.hour * 3600 + e.minute * 60 + e.second, 86399);
        }
        EXPECT_EQ(g_all_sales, 1);
        EXPECT_EQ(g_orderfolder, kCompletedOrdersFolder);
        // One day is the code in this table that turns session selection on; the others must leave
        // it at 0.
        EXPECT_EQ(g_select_session, c.code == kRangeOneDay ? 1 : 0);
    }
    // Reads the span left by the last case, so the 2041 row has to stay at the end of the table.
    EXPECT_GT(g_end_seconds, int64_t(1) << 32); // 2041 does not wrap
}

TEST_F(ReportDates, OneDayDisablesTheEndControl) {
    set_control(kStartDateControl, 2026, 5, 17);
    run(kRangeOneDay);
    EXPECT_FALSE(platform::control_enabled(W, kEndDateControl));
    // From 00:00:00 to 23:59:59 of the same day, one second short of 86400. The test never sets
    // the end control, so the end has to come from the start date.
    EXPECT_EQ(g_end_seconds - g_start_seconds, 86399);
}

TEST_F(ReportDates, SpanAcrossYearsAndSessionCodes) {
    set_control(kStartDateControl, 2025, 12, 16);
    set_control(kEndDateControl, 2026, 1, 20);
    run(kRangeDates);
    EXPECT_EQ(g_start_year, 2025);
    // Days are counted within the year from 1: December 16 is 334 + 16 = 350, and January 20 is
    // 20.
    EXPECT_EQ(g_start_day, 350);
    EXPECT_EQ(g_end_year, 2026);
    EXPECT_EQ(g_end_day, 20);
    // When the span crosses a year, the report year is that of the start.
    EXPECT_EQ(g_report_year, 2025);
    EXPECT_EQ(g_browserinfo_A[kInfoDateLine], "Date Range : 12/16/25 to 01/20/26");

    // The current session: no date line for items, the session name otherwise.
    g_browserinfo_A[kInfoDateLine] = "old";
    run(kRangeSession);
    // The current session reads the active orders, where the dated codes above read the completed
    // ones.
    EXPECT_EQ(g_all_sales, 0);
    EXPECT_EQ(g_orderfolder, kActiveOrdersFolder);

    // Code 1 during the day-end reports is read as today.
    set_now(2026, 12, 17, 3, 0);
    // At 03:00 on the 17th the 05:00 start of day has not come, so today is still the 16th.
    // setReportDates is not called here: GetReportDate has to make the change from code 1 by
    // itself.
    g_daterange_for_report = 1;
    g_date_range = kRangeSessionOrLog;
    GetReportDate();
    EXPECT_EQ(g_browserinfo_A[kInfoDateLine], "Today's Sales : 12/16/26");
    EXPECT_EQ(date_time_of(g_start_seconds).day, 16);
}

} // namespace
