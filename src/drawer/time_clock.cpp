// Clerks and the time clock (see time_clock.h).
#include "drawer/time_clock.h"

#include "common/alerts.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "drawer/authorisation.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "layout/window_closing.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/file_status.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"
#include "tender/card_swipes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kClerkRecordList = 4;
// Read nowhere here: scan_clerk stores the ID in this slot even when it then rejects it.
constexpr int kClerkSlot = 614; // field-buffer slot that keeps the ID scan_clerk was given
constexpr int kMessageBeside = 4;
constexpr int16_t kClockedInSheet = 1223;
constexpr int16_t kNotClockedInSheet = 1222;
constexpr int kClockOutButton = 19;
constexpr int kClockInButton = 1;
constexpr const char* kNotLoggedOn = " - ";

// What the contact's update decided besides writing.
enum ClockOutcome : int {
    kRecorded = 0,
    kAlreadyIn = 10,  // clock-in while clocked in: ask whether to clock out
    kNotIn = 11,      // clock-out while not clocked in
    kUnreadable = 12, // no readable contact record
};

std::string field(int list, int k) {
    return CFIndexGet(list, k);
}

// Seconds worked between two moments: 0 when the clock was set back in between.
int64_t worked_between(int64_t in, int64_t out) {
    // Equal moments give 0 as well; in 1000 and out 4600 give 3600.
    return out > in ? out - in : 0;
}

std::string entry_line(const char* label, const std::string& id, int64_t now) {
    return std::string(label) + "\t" + id + "\t" + localdate(g_dateformat) + "\t" +
           clock_time_text(now) + "\t" + seconds_text(now) + "\t\r";
}

// Appends the event's line to the day's time-clock list under its lock.
void write_time_clock_line(const std::string& line, bool clock_in, int64_t now) {
    const std::string name = time_clock_list_name(now);
    int err = update_shared_record(
        kTimeClockFolder, name, kWorkList,
        [&](SharedReadState) {
            // The floor of 1 keeps an event line out of element 0, which holds a number. The read
            // state is ignored, so the day's first event is stored the same way as later ones.
            const long last = std::max(CFIndexCount(kWorkList), 1L);
            CFIndexSet(kWorkList, last, line);
            // Element 0 counts nothing any more; it stays as the clock-in and clock-out set it.
            CFIndexSet(kWorkList, 0,
                       clock_in ? " 0"
                                : number_text(double(int64_t(text_value(field(kWorkList, 0))))));
            return kSharedWrite;
        },
        false);
    report_file_failure(name, "written", err, "the time clock line is missing from it");
}

// "ID" for a logged-on clerk, "ID - " for one who is not; entries compared ignoring case.
void enter_in_clerks_table(const std::string& id, bool logged_on) {
    // The table holds one of two spellings per clerk, "A12" or "A12 - ", so both are compared
    // before a new entry is made. The first empty slot is remembered on the way, but it is used
    // only when the whole table held neither spelling; otherwise a clerk could be listed twice.
    // With no match and no empty slot the table stays as it is.
    const std::string off = id + kNotLoggedOn;
    int empty = 0;
    bool found = false;
    for (int k = 1; k <= kMaxClerks && !found; ++k) {
        std::string& entry = g_clerks_A[size_t(k)];
        if (same_text_ignoring_case(entry, off) || same_text_ignoring_case(entry, id)) {
            entry = logged_on ? id : off;
            found = true;
        } else if (entry.empty() && empty == 0) {
            empty = k;
        }
    }
    if (!found && empty != 0) {
        g_clerks_A[size_t(empty)] = logged_on ? id : off;
        // g_inclerk only grows here, to the highest slot filled; reusing a lower slot leaves it
        // alone.
        if (empty > g_inclerk) g_inclerk = empty;
    }
    // The count is taken afresh from the table instead of adding or subtracting 1, so entering the
    // same clerk twice does not shift it.
    count_clerks_logged_on();
}

} // namespace

std::string time_clock_list_name(int64_t seconds) {
    DateTime d = date_time_of(seconds);
    char buf[16];
    // Month and day are padded to two digits so that names have one length: 7 March 2024 gives "
    // 2024" and "0307", together " 20240307". The leading blank comes from number_text.
    std::snprintf(buf, sizeof buf, "%02d%02d", d.month, d.day);
    return number_text(d.year) + buf;
}

void count_clerks_logged_on() {
    int16_t n = 0;
    for (int k = 1; k <= kMaxClerks; ++k) {
        const std::string& entry = g_clerks_A[size_t(k)];
        // "A12" counts and "A12 - " does not; the suffix must stand at the very end, both blanks
        // included.
        if (!entry.empty() && !entry.ends_with(kNotLoggedOn)) ++n;
    }
    g_clerks_logged_on = n;
}

// With a window given, the text argument is ignored and the ID is read from that window's field.
// An empty result tells the callers to stop; the user has already been told why.
std::string GetClerk(const std::string& text, int field_number, int window, int check) {
    std::string id = text;
    if (window != 0) {
        id = stripmagcard(platform::control_text(window, field_number), field_number, window);
        if (id.empty()) {
            message("Enter your Employee Account ID", kSessionWindow, kMessageBeside);
            platform::select_window(kSessionWindow);
            platform::set_keyboard_focus(kSessionWindow, kDrawerField);
            // The focus ends in the employee field, ready for another entry.
            platform::set_keyboard_focus(kSessionWindow, kEmployeeField);
            return {};
        }
    }
    if (g_pref_A[kPrefRequireLogOn] == 1) {
        // scan_clerk shows its own alert, so no second message is needed here.
        if (scan_clerk(id) != 0) return {};
    } else if (check == 1 && scan_clerk(id) != 0) {
        message("Not a valid Employee Account ID", kSessionWindow, kMessageBeside);
    }
    return id;
}

// The current clerk is cleared before the lookup and set only once the contact proves to be an
// employee, so a rejected ID leaves no clerk current. The contact is loaded into kWorkList, whose
// former contents are lost.
int scan_clerk(const std::string& id) {
    g_creditcard_scanned = 0;
    g_valid_creditcard_scanned = 0;
    g_array_A[kClerkSlot] = id;
    g_current_clerk.clear();
    g_swiped = 0;
    CFIndexClear(kWorkList);
    // The empty test comes first, so open_list is not called without a name.
    if (id.empty() || open_list(kContactFolder, kWorkList, id) != 0) {
        setparamtext();
        EZCautionAlert(id + " is not a valid Account ID", "Please try again");
        return -2;
    }
    if (field(kWorkList, 13) == "Employee") {
        // The ID is taken from the record's field 1, not from what was typed or swiped.
        g_current_clerk = field(kWorkList, 1);
        g_swiped = 1;
        return 0;
    }
    setparamtext();
    EZCautionAlert(id + " is not an Employee", "Please try again");
    return -2;
}

int authorize_employee(const std::string& id) {
    std::string clerk;
    if (platform::front_window() == kSessionWindow) {
        // With the session window in front, the drawer typed there becomes the active drawer, even
        // when no clerk ID results afterwards.
        g_active_drawer = platform::control_text(kSessionWindow, kDrawerField);
        clerk = GetClerk("", kEmployeeField, kSessionWindow, 0);
    } else {
        clerk = GetClerk(id, 0, 0, 0);
    }
    return clerk.empty() ? -1 : 1;
}

// Reads the clerk from window 36, hands over to ClockControl and closes the window only after a
// recorded event. The result is 0 in every case, so it does not tell whether anything was
// recorded.
int TimeClockButton(int16_t, int16_t button) {
    platform::select_window(kSessionWindow);
    const std::string clerk = GetClerk("", kEmployeeField, kSessionWindow, 1);
    if (clerk.empty()) return 0;
    // ClockControl takes no ID and reads the current clerk, so this must be set before it is
    // called.
    g_current_clerk = clerk;
    // Using the time clock ends any standing authorisation.
    g_authenticated = 0;
    g_authorize_level = 0;
    int result = 1;
    if (button == kClockInButton)
        result = ClockControl(0);
    else if (button == kClockOutButton)
        result = ClockControl(1);
    else
        return 0;
    // Anything but 0 leaves the window open, either under the sheet just shown or for another try.
    if (result == 0) g_windowtoclose = kSessionWindow;
    return 0;
}

// The contact's clock-in field decides what is allowed: filled means clocked in, empty means not.
// It is tested and changed inside one update of the shared record, and the outcome is carried out
// of the callback, so that sheets, the journal and the day's list follow after the update has
// returned. The contact comes first: without it neither the journal nor the list gets an event.
int ClockControl(int16_t kind) {
    // One moment serves the clock-in field and the list line, so both show the same seconds.
    const int64_t now = stamp_now();
    const std::string id = g_current_clerk;
    g_last_activity = localdate(g_dateformat);
    // This start value also covers an update that fails before the callback runs.
    int outcome = kUnreadable;
    int err = update_shared_record(
        kContactFolder, id, kClerkRecordList,
        [&](SharedReadState state) {
            if (state != kSharedRead) {
                outcome = kUnreadable;
                return kSharedRefused;
            }
            const bool clocked_in = !field(kClerkRecordList, kClockInField).empty();
            if (kind == 0) {
                if (clocked_in) {
                    outcome = kAlreadyIn;
                    // Refusing leaves the first clock-in moment in place; overwriting it would
                    // lose the time worked since.
                    return kSharedRefused;
                }
                CFIndexSet(kClerkRecordList, kClockInField, seconds_text(now));
                CFIndexSet(kClerkRecordList, kClockOutField, "");
            } else {
                if (!clocked_in) {
                    outcome = kNotIn;
                    return kSharedRefused;
                }
                // Works directly on list 4, which this update has just loaded; the changes reach
                // the file through the kSharedWrite returned below.
                Clockout(1);
            }
            outcome = kRecorded;
            return kSharedWrite;
        },
        false);
    if (outcome == kAlreadyIn) {
        show_my_sheet(kSessionWindow, kClockedInSheet);
        return 1;
    }
    if (outcome == kNotIn) {
        show_my_sheet(kSessionWindow, kNotClockedInSheet);
        return 1;
    }
    int result = 1;
    // Both tests are needed: kRecorded says only that the fields were changed in memory, err that
    // the write succeeded.
    if (outcome == kRecorded && err == 0) {
        clerk_logon(kind == 0 ? 0 : 1, 0);
        write_time_clock_line(entry_line(kind == 0 ? "Log On :" : "Log Off :", id, now), kind == 0,
                              now);
        result = 0;
    } else if (outcome == kRecorded) {
        report_file_failure(id, "written", err, "the time clock event was not recorded");
    }
    // Only a recorded clock-out turns the entry into "ID - "; after one that could not be written
    // the clerk stays listed as logged on.
    enter_in_clerks_table(id, !(kind == 1 && result == 0));
    return result;
}

// Needs the contact in list 4 and changes only that list; the caller has to write it. With
// clock-in 1000, clock-out 4600 and " 30600" in field 93, the new total is 30600 + 3600 = 34200.
int Clockout(int16_t) {
    const int64_t now = stamp_now();
    // Read before field 91 is emptied below, since the clock-in moment is kept nowhere else in the
    // record.
    const int64_t in = stamp_of_text(field(kClerkRecordList, kClockInField));
    const double worked = std::trunc(text_value(field(kClerkRecordList, kWorkedSecondsField)));
    CFIndexSet(kClerkRecordList, kClockOutField, seconds_text(now));
    CFIndexSet(kClerkRecordList, kClockInField, "");
    CFIndexSet(kClerkRecordList, kWorkedSecondsField,
               number_text(worked + double(worked_between(in, now))));
    return 0;
}

// Adds a "70-Event" transaction to today's day file. Reading, adding and writing happen under one
// lock, so an event from another station is not overwritten in between. Failures are reported but
// not returned, so ClockControl goes on to the time-clock list either way.
int clerk_logon(int16_t kind, int16_t) {
    if (g_pref_A[kPrefLogEmployees] == 0) return 0;
    const int64_t now = stamp_now();
    const std::string name = format_session(GetDayOfYearForCurrentDate(), 0);
    int err = with_shared_lock(kClosedJournalFolder, name, [&](const std::string& path) {
        int read = read_dynamic_file(kJournalArray, path);
        if (read != 0) return 0; // no day file (or none readable): no event
        // Cleared before the event's slots are filled, so that fields of an earlier transaction do
        // not end up in it.
        clearTransactionData();
        g_array_A[1] = kind == 0 ? "Log on" : "Log off";
        g_array_A[2] = g_current_clerk;
        g_array_A[9] = " 0";
        g_array_A[10] = g_current_clerk;
        g_array_A[12] = "70-Event";
        g_array_A[14] = adjust_time(seconds_text(now));
        g_array_A[18] = short_user_name();
        AddTransaction();
        int written = write_dynamic_file(kJournalArray, path, kFlushToDisk);
        report_file_failure(name, "written", written, "the clerk's event is missing from it");
        return written;
    });
    if (err != 0) report_file_failure(name, "locked", err, "the clerk's event was not journalled");
    return 0;
}
