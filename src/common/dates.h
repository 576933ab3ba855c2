// Dates, times, date-time stamps and the business day.
//
// A moment is a count of seconds since 1 January 1904 00:00 of the local wall clock. Records
// store it as seconds text (a blank, then the digits); the count is unsigned in the stored form
// but held in 64 bits here, so nothing wraps in 2040. A reader also accepts a negative count (as
// a signed writer left it) as the same moment plus 2^32. Stored short dates are always
// "MM/dd/yy", whatever the region; long and abbreviated dates are for showing only.
//
// Table-service mode (g_bistal): a moment whose hour is 0-4 belongs to the previous business day,
// also across the turn of the year (1 January 03:00 is day 365 or 366 of the year before).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Table-service mode, a setting of the installation: 1 = hours 0-4 belong to the day before.
inline int16_t g_bistal = 0;

// A local date and time of day.
struct DateTime {
    int year = 1904;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// A business day: its day of year (1-366) and the year it belongs to.
struct BusinessDay {
    int year = 0;
    int16_t day = 0;
};

constexpr int64_t kSecondsPerDay = 86400;

// Now, from the platform's wall clock.
int64_t stamp_now();
// The seconds count of a local date and time, and the reverse (pure calendar arithmetic).
int64_t seconds_of(const DateTime& when);
DateTime date_time_of(int64_t seconds);
// The seconds text of a count: a leading blank, then the digits.
std::string seconds_text(int64_t seconds);
// The count a seconds text holds (whole seconds); a negative count is read as itself + 2^32.
int64_t stamp_of_text(std::string_view text);
// "MM/dd/yy" of a moment.
std::string short_date(int64_t seconds);

// Kind 0: short date, four blanks and the seconds text of now; 1 long date; 2 abbreviated date;
// 3 short date. Other kinds give an empty text.
std::string localdate(int16_t kind);
// The short date of a moment.
std::string datefromseconds(int64_t seconds);
// A seconds text moved back one day in table-service mode when its hour is 0-4.
std::string adjust_time(std::string_view text);
// The count of a date-time text (its last 11 characters) or of a "MM/dd/yy" date at 00:00.
int64_t convert_orderdate_seconds(std::string_view text);

// The business day of now (table-service rule applied), with its year.
BusinessDay business_day_now();
// The business day of year of now.
int16_t GetDayOfYearForCurrentDate();
// The day of year of a date.
int16_t GetDayOfYear(uint8_t month, uint8_t day, int32_t year);
// The date of a day of year (day 1 = 1 January, day 0 = 31 December of the year before).
DateTime DayOfYearGetDate(int16_t day, int32_t year);

// The sales-day watch of the main loop: may queue command 17100 (the sales day changed) or close
// the selling window at 23:59; 1 when the previous sales day's session is to be closed.
int checktime();

// "_session_YYYY_DDD"; a year of 0 means the year of today's business day.
std::string format_session(int16_t day, int16_t year);
// Today's session file name, followed by "_" and the clerk in multi-user mode.
std::string format_clerk_session(std::string_view clerk);
// "Hrs : hh: mm" of a span of seconds (whole days dropped); empty for 0.
std::string show_time(int64_t seconds);

// The date of a clock (date picker) control into `record`; the platform's status.
int16_t GetControlClockDate(int window, int control, DateTime& record);
// Sets the control's year, month and day from `record` (its time stays) and redraws it; 0.
int16_t SetControlClockDate(int window, int control, const DateTime& record);

// The localdate kind of dates shown in records (3, the short date).
inline int16_t g_dateformat = 3;

// Today's month, day and year at start-up.
inline int16_t g_Month = 0;
inline int16_t g_Day = 0;
inline int16_t g_Year = 0;
// 1-12 "Jan".."Dec", repeated in 13-24 and 25-36.
inline std::array<std::string, 37> g_month_A;

// Sets every global above back to its value at program start.
inline void reset_dates() {
    g_bistal = 0;
    g_dateformat = 3;
    g_Month = 0;
    g_Day = 0;
    g_Year = 0;
    g_month_A = {};
}
