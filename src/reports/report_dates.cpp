// Report date ranges (see report_dates.h).
#include "reports/report_dates.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/window_numbers.h"
#include "drawer/session_files.h"
#include "exchange/end_of_day.h"
#include "platform/controls.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "storage/day_totals.h"
#include "storage/folders.h"

#include <string>

namespace {

// Turns a date-range code into the days a report covers, in two steps that meet in the window's
// two date controls. setReportDates works out the first and last day and writes them into the
// controls; GetReportDate reads them back and fills the span in seconds, the day numbers, the
// folder to read and the line that describes the range. For a code whose days setReportDates
// computes, it therefore has to run first; only today is worked out again from the clock. Spans
// run from midnight of the first day to 23:59:59 of the last.
constexpr int W = kReportBrowserWindow;
constexpr int kBusinessDayStartHour = 5; // before 05:00 "today" is still the day before
constexpr int kPurchaseMode = 1;         // gSM

// A control that cannot be read gives the present date instead. The time is cleared so that a
// start date converts to the first second of its day.
DateTime date_of(int control) {
    DateTime d;
    if (GetControlClockDate(W, control, d) != 0) d = date_time_of(stamp_now());
    d.hour = d.minute = d.second = 0;
    return d;
}

void set_date(int control, int year, int month, int day) {
    DateTime d;
    d.year = year;
    d.month = month;
    d.day = day;
    SetControlClockDate(W, control, d);
}

int16_t day_of_year(const DateTime& d) {
    return GetDayOfYear(uint8_t(d.month), uint8_t(d.day), d.year);
}

// Today as the report window counts it: before 05:00 the day before.
DateTime report_today() {
    int64_t now = stamp_now();
    // The whole day is taken off the seconds before they are split into a date, so month and year
    // ends come out right: 02:00 on 1 March 2024 gives 29 February 2024.
    if (date_time_of(now).hour < kBusinessDayStartHour) now -= kSecondsPerDay;
    DateTime d = date_time_of(now);
    d.hour = d.minute = d.second = 0;
    return d;
}

} // namespace

int days_in_month(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1-12 answers 31 and never reaches the table, whose index would be out of
    // bounds.
    if (month < 1 || month > 12) return 31;
    // A century year is a leap year only when 400 divides it: February has 29 days in 2000 but 28
    // in 1900.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int setReportDates(int16_t code) {
    switch (code) {
    case kRangeToday: {
        const DateTime today = report_today();
        const DateTime now = date_time_of(stamp_now());
        if (now.hour < kBusinessDayStartHour) --g_session_day;
        g_Month = int16_t(today.month);
        g_Day = int16_t(today.day);
        g_Year = int16_t(today.year);
        set_date(kStartDateControl, today.year, today.month, today.day);
        set_date(kEndDateControl, today.year, today.month, today.day);
        break;
    }
    case kRangeLastMonth: {
        // Counts back from the month in the start control, not from today: a start of 15 January
        // 2024 gives 1 to 31 December 2023. Since the result goes into the same control, choosing
        // the code again steps back one more month.
        const DateTime start = date_of(kStartDateControl);
        int month = start.month - 1, year = start.year;
        if (month < 1) {
            month = 12;
            --year;
        }
        set_date(kStartDateControl, year, month, 1);
        set_date(kEndDateControl, year, month, days_in_month(month, year));
        break;
    }
    case kRangeThisMonth:
    case kRangeThisYear: {
        // Taken from today's "MM/dd/yy" text, as the stored dates are.
        const std::string today = short_date(stamp_now());
        // The text has fixed positions: "03/15/24" gives month 3 from the first two characters and
        // year 2024 from the two at offset 6.
        const int month = std::stoi(today.substr(0, 2));
        const int year = 2000 + std::stoi(today.substr(6, 2));
        if (code == kRangeThisMonth) {
            set_date(kStartDateControl, year, month, 1);
            set_date(kEndDateControl, year, month, days_in_month(month, year));
        } else {
            set_date(kStartDateControl, year, 1, 1);
            set_date(kEndDateControl, year, 12, 31);
        }
        break;
    }
    case kRangeOneDay: {
        const DateTime start = date_of(kStartDateControl);
        set_date(kEndDateControl, start.year, start.month, start.day);
        break;
    }
    default:
        break;
    }
    return 0;
}

int GetReportDate() {
    g_select_session = 0;
    int16_t code = g_date_range;
    // Works on a local copy, so g_date_range keeps the code that was chosen even when the session
    // code is treated as today here.
    if ((code == kRangeSessionOrLog || code == kRangeToday) && g_daterange_for_report == 1)
        code = kRangeToday;
    DateTime start = date_of(kStartDateControl);
    g_report_year = g_start_year = int16_t(start.year);
    if (code == kRangeOneDay) platform::set_control_enabled(W, kEndDateControl, false);
    if (code == kRangeToday) {
        start = report_today();
        g_report_year = g_start_year = int16_t(start.year);
    }
    g_start_seconds = seconds_of(start);
    g_session_day = g_start_day = day_of_year(start);
    DateTime end = date_of(kEndDateControl);
    // Single-day ranges ignore what the end control holds. The copy must come before the time is
    // set below, or the end would fall on midnight and shut out the day itself.
    if (code == kRangeToday || code == kRangeOneDay) end = start;
    end.hour = 23;
    end.minute = 59;
    end.second = 59;
    g_end_day = day_of_year(end);
    g_end_year = int16_t(end.year);
    g_end_seconds = seconds_of(end);
    // Codes 0 and 1 read the active orders folder; codes from 2 up count as all sales and read the
    // completed one.
    g_all_sales = code > kRangeSessionOrLog ? 1 : 0;
    g_orderfolder = code <= kRangeSessionOrLog ? kActiveOrdersFolder : kCompletedOrdersFolder;

    const std::string from = datefromseconds(g_start_seconds);
    const std::string to = datefromseconds(g_end_seconds);
    std::string& line = g_browserinfo_A[kInfoDateLine];
    switch (code) {
    case kRangeSession:
    case kRangeSessionOrLog:
        if (code == kRangeSessionOrLog && gSM == kPurchaseMode)
            line = "Current Purchasing Log";
        else
            line = g_browser_header == 1 || g_browser_header == 2 ? std::string()
                                                                  : g_currentsession_name;
        break;
    case kRangeToday:
        line = "Today's Sales : " + from;
        break;
    case kRangeLastMonth:
        line = "Last Month : " + from + " to " + to;
        break;
    case kRangeThisMonth:
        line = "This Month : " + from + " to " + to;
        break;
    case kRangeThisYear:
        line = "This Year : " + from + " to " + to;
        break;
    case kRangeAllDates:
        line = "All Dates";
        break;
    case kRangeDates:
    case kRangeDatesLive: // chosen from the pop-up too: its span, never the last report's line
        line = "Date Range : " + from + " to " + to;
        break;
    case kRangeOneDay:
        line = "For Date : " + from;
        // Set for the single-day range alone; the reset at the top of the method clears it for the
        // other codes.
        g_select_session = 1;
        break;
    default:
        break;
    }
    return 0;
}
