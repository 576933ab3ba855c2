// The end-of-day upload command and window 112's Report Upload form (see end_of_day.h).
//
// The merge happens once per session: after merging, "DB Sales" entry 19 keeps the mark of the
// session it merged (its start and its counter). Retry, a second press or a restart finds the mark
// and only reopens the window, so the session's journal never reaches its day file twice. A new
// session rewrites "DB Sales" from empty, which clears the mark.
#include "exchange/end_of_day.h"

#include "common/alerts.h"
#include "common/dates.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "drawer/session_files.h"
#include "exchange/uploads.h"
#include "layout/backdrop_and_palettes.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "reports/report_window.h"
#include "storage/file_status.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <algorithm>

namespace {

constexpr int kFormWidth = 500;
constexpr int kFormHeight = 300;
constexpr int kDayControl = 2224;
constexpr int kDayLabel = 51;
constexpr int kSendButton = 2225;
constexpr int kHelpText = 10;
constexpr int kLogBox = 99;
constexpr int kRetryButton = 2223;
constexpr int kDoneButton = 2222;
constexpr int kCounterEntries[] = {10, 11, 12, 13}; // printer 1 start, end; printer 2 start, end

platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

platform::ControlFont form_font(int size, const char* family) {
    platform::ControlFont f;
    f.font = platform::font_number(family);
    f.size = size;
    f.style = platform::kBold;
    f.just = platform::TextJust::Center;
    return f;
}

bool upload_configured() {
    return !g_prefstring_A[kPrefUploadUrl].empty() && g_pref_A[kPrefReportUploading] != 0;
}

bool upload_window_open() {
    return window_state(kUploadWindow) != 0 && platform::window_exists(kUploadWindow);
}

void close_report_browser() {
    if (window_state(kReportBrowserWindow) != 0) kill_browser(0);
}

// The mark of the session "DB Sales" (list 9) holds: when it started and its counter (the merge
// itself clears the session's day in multi-user mode, so the day cannot be part of it).
std::string session_mark() {
    return CFIndexGet(kSessionIndexList, 7) + "|" + CFIndexGet(kSessionIndexList, 8);
}

void merge_once() {
    const std::string mark = session_mark();
    if (CFIndexGet(kSessionIndexList, kMergedMarkEntry) == mark) return;
    merge_session_day(GetDayOfYearForCurrentDate());
    // The merge rewrote "DB Sales": mark what is there now.
    if (open_list(kSessionIndexFolder, kSessionIndexList, kSessionIndexFile) != 0) return;
    CFIndexSet(kSessionIndexList, kMergedMarkEntry, mark);
    report_file_failure(kSessionIndexFile, "written",
                        save_list(kSessionIndexList, kSessionIndexFile, kSessionIndexFolder),
                        "a second end of day may merge the session again");
}

} // namespace

void ftp_window() {
    backdrop();
    g_uploadcomplete = 0; // no outcome until an upload from this form reports one
    if (upload_window_open()) {
        platform::select_window(kUploadWindow);
        return;
    }
    const platform::Rect screen = platform::screen_available_bounds();
    const int left = screen.left + std::max(0, (screen.width() - kFormWidth) / 2);
    const int top = screen.top + std::max(0, (screen.height() - kFormHeight) / 3);
    if (platform::create_window(kUploadWindow, platform::WindowKind::Document,
                                ltrb(left, top, left + kFormWidth, top + kFormHeight),
                                "Report Upload") != 0)
        return;
    const int w = kFormWidth;
    const int h = kFormHeight;
    using platform::ControlKind;
    const auto add = [](int control, ControlKind kind, const platform::Rect& r,
                        const std::string& title = {}) {
        platform::create_control(kUploadWindow, control, kind, r, title);
        platform::set_control_font(kUploadWindow, control, form_font(14, "Arial"));
    };
    add(kDayControl, ControlKind::Clock, ltrb(25, 15, 135, 35));
    const DateTime today = date_time_of(stamp_now());
    platform::set_control_date(kUploadWindow, kDayControl,
                               platform::ControlDate{today.year, today.month, today.day, 0, 0, 0});
    add(kDayLabel, ControlKind::StaticText, ltrb(w - 340, 15, w - 230, 35), "Day to upload");
    add(kSendButton, ControlKind::PushButton, ltrb(w - 90, 15, w - 24, 35), "Send");
    platform::set_default_button(kUploadWindow, kSendButton);
    add(kHelpText, ControlKind::StaticText, ltrb(25, 55, w - 24, 70),
        "Set the Date and click the Send button to upload the File");
    add(kLogBox, ControlKind::MultilineEdit, ltrb(24, 90, w - 24, h - 50));
    add(kRetryButton, ControlKind::PushButton, ltrb(w - 180, h - 36, w - 115, h - 16), "Retry");
    platform::set_control_enabled(kUploadWindow, kRetryButton, false);
    add(kDoneButton, ControlKind::PushButton, ltrb(w - 90, h - 36, w - 24, h - 16), "Done");
    for (int c : {kDayLabel, kHelpText, kDayControl})
        platform::set_control_font(kUploadWindow, c, form_font(12, "Lucida Grande"));
    g_windowopen_A[kUploadWindow] = kWindowOpen;
    platform::select_window(kUploadWindow);
}

int end_of_day(int16_t mode) {
    if (!upload_configured()) {
        EZCautionAlert("FTP Upload not configured.",
                       "Lorvik is not configured to upload report data to a secure URL");
        return 0;
    }
    if (mode == 0) {
        const int read = open_list(kSessionIndexFolder, kSessionIndexList, kSessionIndexFile);
        close_report_browser();
        if (read != 0) {
            EZStopAlert("Transaction file not found",
                        "There is no file to upload for the current day.");
            return 0;
        }
        g_select_session = 0;
        int32_t* counters[] = {&g_print1startcount, &g_print1endcount, &g_print2startcount,
                               &g_print2endcount};
        for (size_t i = 0; i < 4; ++i)
            *counters[i] = text_int(CFIndexGet(kSessionIndexList, kCounterEntries[i]));
        merge_once();
        if (!upload_window_open()) ftp_window();
        return 0;
    }
    if (mode != 1 && mode != 3) return 0;
    close_report_browser();
    if (!upload_window_open()) ftp_window();
    if (!upload_window_open()) return 0;
    platform::ControlDate day;
    if (platform::control_date(kUploadWindow, kDayControl, day) != 0) return 0;
    g_report_year = int16_t(day.year);
    g_eod_session = GetDayOfYear(uint8_t(day.month), uint8_t(day.day), day.year);
    DateTime last{day.year, day.month, day.day, 23, 59, 59};
    gFTPEndSeconds = seconds_of(last);
    return 0;
}
