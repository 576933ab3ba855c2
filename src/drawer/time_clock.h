// Clerks and the time clock.
//
// A clerk is an employee contact (field 13 "Employee") named by the employee account ID, typed
// or read from a swiped clerk card. The time clock clocks clerks in and out in their contact
// records and writes one time-clock list per day:
//
//   contact field 91  clock-in moment (seconds since 1904, unsigned text; empty: not clocked in)
//   contact field 92  clock-out moment (same form; emptied at clock-in)
//   contact field 93  worked seconds so far (" 30600")
//
//   time-clock list (folder 12, named " YYYYMMDD", 9 characters with the leading blank): one
//   line per event, "Log On :" or "Log Off :", TAB, ID, TAB, date, TAB, "HH:mm:ss", TAB,
//   seconds, TAB, CR, appended after the last.
//
// Worked seconds are clock-out minus clock-in in 64 bits; a clock set back in between adds 0. A
// stored moment in the signed form of older writers reads as itself + 2^32. Contact records and
// the day's list are shared by the stations: each is changed under its lock, re-read first, so
// two clerks clocking at once on two stations both count.
//
// The clerks table g_clerks_A (1-200): "ID" for a clerk logged on, "ID - " for a known clerk who
// is not.
#pragma once

#include "common/folder_numbers.h" // kTimeClockFolder

#include <cstdint>
#include <string>

// Contact fields of the time clock and the folder of the time-clock lists.
inline constexpr int kClockInField = 91;
inline constexpr int kClockOutField = 92;
inline constexpr int kWorkedSecondsField = 93;

// The clerk ID from a text or from field `field` of window `window` (window 0: the text), with
// the swipe sentinels removed; checked as preference 162 and `check` ask. Empty when none or
// rejected.
std::string GetClerk(const std::string& text, int field, int window, int check);
// 0 when the ID names an employee contact (the current clerk becomes it), -2 otherwise (an
// alert says why).
int scan_clerk(const std::string& id);
// 1 when a clerk ID results from the ID (or, with the session window in front, from its clerk
// field), -1 when not.
int authorize_employee(const std::string& id);
// Clocks the clerk of window 36 in (button 1) or out (button 19).
int TimeClockButton(int16_t unused, int16_t button);
// Clocks the current clerk in (0) or out (1); 0 when the event was recorded, 1 when not (or a
// question was asked instead).
int ClockControl(int16_t kind);
// Closes the clock-in of the contact loaded in string list 4 and adds the worked seconds.
int Clockout(int16_t unused);
// Journals a log-on (0) or log-off (1) event of the current clerk into today's day file
// (preference 177). Result 0.
int clerk_logon(int16_t kind, int16_t unused);

// The name of the time-clock list of a moment's day: " YYYYMMDD".
std::string time_clock_list_name(int64_t seconds);
// Recounts g_clerks_logged_on from the clerks table.
void count_clerks_logged_on();
