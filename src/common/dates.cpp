// Dates, times and the business day.
//
// Because a stamp counts local wall-clock seconds, turning it into a date is calendar
// arithmetic only (days since 1904 in the proleptic Gregorian calendar); the time zone enters
// once, where the platform clock reads now.
#include "common/dates.h"

#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/upcalls.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/locale_text.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "common/open_order.h"

#include <cstdio>

namespace {

constexpr int64_t kWrap32 = int64_t(1) << 32;
constexpr int kBusinessDayStartHour = 5; // table-service mode: the day turns at 05:00

// Days from 1 January 1970 of a civil date (after H. Hinnant's days_from_civil).
int64_t days_from_civil(int64_t y, int m, int d) {
    // The year is taken to begin in March, which puts the leap day at its very end, so January and
    // February count with the year before.
    y -= m <= 2;
    // Eras are 400 years of 146097 days each. Taking 399 off a negative year makes the truncating
    // division round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The term (153 * month + 2) / 5 gives the days before a month counted from March: April (1)
    // gives 31, May (2) gives 61.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 1 March of year 0 to 1 January 1970. For 1 January 1904
    // the sum is 4 * 146097 + 110973 - 719468 = -24107.
    return era * 146097 + doe - 719468;
}

// The exact reverse of days_from_civil, with the same March-based year and the same offset; a
// change to one must be mirrored in the other.
void civil_from_days(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365, or the last day of a leap year would fall
    // into the next one: day 1460 gives 1459 / 365 = 3, not 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// This is -24107; subtracting it turns a day count from 1970 into one from 1904, and adding it
// goes back.
const int64_t kDays1904 = days_from_civil(1904, 1, 1);

// C++ division truncates towards zero, but a moment before 1904 belongs to the day before: -1
// second must give day -1, with 86399 seconds left (23:59:59), not day 0.
int64_t floor_div(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int day_of_year(const DateTime& d) {
    return static_cast<int>(days_from_civil(d.year, d.month, d.day) -
                            days_from_civil(d.year, 1, 1) + 1);
}

std::string two_digits(int v) {
    char buf[8];
    // The second remainder keeps the value within 0-99 even for a negative input; a year such as
    // 2024 is cut to 24.
    std::snprintf(buf, sizeof buf, "%02d", ((v % 100) + 100) % 100);
    return buf;
}

// The business day of a moment: in table-service mode hours 0-4 count as the day before.
BusinessDay business_day_of(int64_t seconds) {
    DateTime t = date_time_of(seconds);
    // The day is taken off the moment itself, before the year and day number are read, so both
    // move together at the turn of the year.
    if (g_bistal == 1 && t.hour < kBusinessDayStartHour) t = date_time_of(seconds - kSecondsPerDay);
    return BusinessDay{t.year, static_cast<int16_t>(day_of_year(t))};
}

} // namespace

int64_t stamp_now() {
    return platform::now_seconds_1904();
}

int64_t seconds_of(const DateTime& w) {
    int64_t days = days_from_civil(w.year, w.month, w.day) - kDays1904;
    return days * kSecondsPerDay + int64_t(w.hour) * 3600 + int64_t(w.minute) * 60 + w.second;
}

DateTime date_time_of(int64_t seconds) {
    DateTime t;
    int64_t days = floor_div(seconds, kSecondsPerDay);
    int64_t rest = seconds - days * kSecondsPerDay;
    civil_from_days(days + kDays1904, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string seconds_text(int64_t seconds) {
    // A negative count has its minus sign where the blank would be.
    return (seconds < 0 ? "" : " ") + std::to_string(seconds);
}

int64_t stamp_of_text(std::string_view text) {
    double v = text_value(text);
    // The range is checked before the cast, since converting a double too large for int64_t is
    // undefined. Below this bound a double also holds whole numbers exactly.
    if (v >= 9.0e15 || v <= -9.0e15) return 0;
    auto count = static_cast<int64_t>(v);
    if (count < 0) count += kWrap32; // a signed writer's form of an unsigned count
    // A count below -2^32 is still negative after the correction and reads as 0.
    return count < 0 ? 0 : count;
}

std::string short_date(int64_t seconds) {
    DateTime t = date_time_of(seconds);
    return two_digits(t.month) + "/" + two_digits(t.day) + "/" + two_digits(t.year);
}

std::string localdate(int16_t kind) {
    // The clock is read once, so the date and the seconds text of kind 0 describe the same moment.
    int64_t now = stamp_now();
    DateTime t = date_time_of(now);
    switch (kind) {
    case 0:
        return short_date(now) + "    " + seconds_text(now);
    case 1:
        return platform::locale_date_text(t.year, t.month, t.day, platform::DateStyle::Long);
    case 2:
        return platform::locale_date_text(t.year, t.month, t.day, platform::DateStyle::Abbreviated);
    case 3:
        return short_date(now);
    default:
        return {};
    }
}

std::string datefromseconds(int64_t seconds) {
    return short_date(seconds);
}

std::string adjust_time(std::string_view text) {
    int64_t count = stamp_of_text(text);
    // A whole day is taken off, so the time of day stays as it was.
    if (g_bistal == 1 && date_time_of(count).hour < kBusinessDayStartHour) count -= kSecondsPerDay;
    return seconds_text(count);
}

int64_t convert_orderdate_seconds(std::string_view text) {
    constexpr size_t kDateLength = 8;
    // One blank and ten digits, the form seconds_text gives a ten-digit count.
    constexpr size_t kStampTail = 11;
    // Length alone decides: more than the 8 characters of "MM/dd/yy" is read as a stamp, whatever
    // stands before its last 11 characters.
    if (text.size() > kDateLength)
        return stamp_of_text(text.size() > kStampTail ? text.substr(text.size() - kStampTail)
                                                      : text);
    // Offsets 0, 3 and 6 step over the separators, so "03/07/24" gives 3, 7 and 2024. An offset
    // past the end gives 0 instead of making substr throw, so an empty text fails the month check.
    auto field = [&](size_t at) { return at < text.size() ? text_int(text.substr(at, 2)) : 0; };
    DateTime d;
    d.month = field(0);
    d.day = field(3);
    d.year = 2000 + field(6);
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return 0; // not a date: the epoch, as an empty value reads
    return seconds_of(d);
}

BusinessDay business_day_now() {
    return business_day_of(stamp_now());
}

int16_t GetDayOfYearForCurrentDate() {
    return business_day_now().day;
}

int16_t GetDayOfYear(uint8_t month, uint8_t day, int32_t year) {
    DateTime d;
    d.year = year;
    d.month = month;
    d.day = day;
    return static_cast<int16_t>(day_of_year(d));
}

DateTime DayOfYearGetDate(int16_t day, int32_t year) {
    DateTime start;
    start.year = year;
    // The days are simply added to 1 January, so day 32 is 1 February and a number past the year's
    // end runs on into the next year.
    return date_time_of(seconds_of(start) + (int64_t(day) - 1) * kSecondsPerDay);
}

int checktime() {
    BusinessDay today = business_day_now();
    // A value of 0 means no sales day to compare. The test uses the business day, so in
    // table-service mode the change shows at 05:00 and not at midnight. The command is queued on
    // each call until g_opensalesday changes.
    if (g_opensalesday >= 1 && g_opensalesday != today.day) {
        queue_command(kSalesDayChangedCommand); // the sales-day change
        return 0;
    }
    DateTime now = date_time_of(stamp_now());
    // Table-service mode is left out because its day does not end at midnight.
    if (now.hour == 23 && now.minute >= 59 && g_bistal != 1 && window_state(kSellingWindow) == 1) {
        g_windowtoclose = kSellingWindow;
        g_drawer_started = 0;
        // With 0 here the comparison above is skipped on the next call, so this close is not
        // followed by a sales-day command.
        g_opensalesday = 0;
        return 1;
    }
    return 0;
}

std::string format_session(int16_t day, int16_t year) {
    int y = year != 0 ? year : business_day_now().year;
    // The mask has one # for each digit of the day and a 0 for each place left: 7 uses "00#", 45
    // uses "0##".
    std::string mask = day <= 9 ? "00#" : (day <= 99 ? "0##" : "###");
    return "_session_" + format_number("####", y) + "_" + format_number(mask, day);
}

std::string format_clerk_session(std::string_view clerk) {
    // Day and year come from one reading, so they cannot fall on two sides of a turn of the year.
    BusinessDay today = business_day_now();
    std::string name = format_session(today.day, static_cast<int16_t>(today.year));
    if (g_pref_A[kPrefMultiUser] == 1) // multi-user mode
        name += "_" + std::string(clerk);
    return name;
}

std::string show_time(int64_t s) {
    if (s == 0) return {};
    // For 90061 seconds this is 25 - 24 = 1 hour, and the next line gives 1501 - 1440 - 60 = 1
    // minute. Left-over seconds are dropped, so 59 shows as 00: 00.
    int64_t hours = s / 3600 - 24 * (s / 86400);
    int64_t minutes = s / 60 - 1440 * (s / 86400) - 60 * hours;
    return "Hrs : " + two_digits(static_cast<int>(hours)) + ": " +
           two_digits(static_cast<int>(minutes));
}

int16_t GetControlClockDate(int window, int control, DateTime& record) {
    platform::ControlDate shown;
    // Any platform error becomes -1 and leaves the caller's record untouched.
    if (platform::control_date(window, control, shown) != 0) return -1;
    record = {shown.year, shown.month, shown.day, shown.hour, shown.minute, shown.second};
    return 0;
}

int16_t SetControlClockDate(int window, int control, const DateTime& record) {
    // Only the calendar day changes; the time the control shows stays.
    platform::ControlDate shown;
    // The full value is read first because the platform call takes date and time together. A
    // control that cannot be read is left alone, and the result is still 0.
    if (platform::control_date(window, control, shown) != 0) return 0;
    shown.year = record.year;
    shown.month = record.month;
    shown.day = record.day;
    platform::set_control_date(window, control, shown);
    return 0;
}
