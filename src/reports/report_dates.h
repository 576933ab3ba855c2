// Report date ranges: the date-range code of the report window, its two date controls (19 the
// start, 20 the end) and the span the reports read.
//
// Spans are 64-bit local moments (seconds since 1904), so a span past 2040 does not wrap. Month
// lengths are the real ones: February has 29 days in a leap year.
#pragma once

#include <cstdint>

// Date-range codes (the report window's date-range pop-up, control 5004).
constexpr int16_t kRangeSession = 0;
constexpr int16_t kRangeSessionOrLog = 1; // purchase mode: the purchasing log
constexpr int16_t kRangeWholeJournal = 2;
constexpr int16_t kRangeToday = 3;
constexpr int16_t kRangeLastMonth = 4;
constexpr int16_t kRangeThisMonth = 5;
constexpr int16_t kRangeThisYear = 6;
constexpr int16_t kRangeAllDates = 7;
constexpr int16_t kRangeDates = 8;
constexpr int16_t kRangeOneDay = 9;
constexpr int16_t kRangeDatesLive = 10;

// The report window's date controls.
constexpr int kStartDateControl = 19;
constexpr int kEndDateControl = 20;
// The information line that shows the span.
constexpr int kInfoDateLine = 29;

// First and last day of the span (days of their own years) and their years.
inline int16_t g_start_day = 0;
inline int16_t g_end_day = 0;
inline int16_t g_start_year = 0;
inline int16_t g_end_year = 0;

// Puts the first and last day of a code into the two date controls. 0.
int setReportDates(int16_t code);
// Turns g_date_range and the two date controls into the span and the date line. 0.
int GetReportDate();

// Days of a month (1-12) of a year, leap years counted.
int days_in_month(int month, int year);

// Sets every global above back to its value at program start.
inline void reset_report_dates() {
    g_start_day = 0;
    g_end_day = 0;
    g_start_year = 0;
    g_end_year = 0;
}
