// The session control window 36 (see session_window.h).
#include "drawer/session_window.h"

#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/session_files.h"
#include "drawer/time_clock.h"
#include "exchange/kiosk_link.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/layout_scaling.h"
#include "layout/window_closing.h"
#include "layout/window_placement.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/picture_button.h"
#include "platform/running_clock.h"
#include "platform/windows.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <algorithm>

namespace {

using platform::ControlKind;

// The window as drawn; every control a clerk touches is at least kTouchSize high. A larger screen
// shows it larger, as it does the selling window's layouts.
constexpr int kWindowWidth = 604;
constexpr int kWindowHeight = 270;
constexpr int kSystemFontSize = 13; // the size of the controls' own font
// The highest place for the window's top edge; window_rect keeps to it even when the bottom of the
// window then runs off a low screen.
constexpr int kLeastTop = 45;
constexpr int kControlLimit = 3000; // window 36's controls are numbered below this

// Controls.
constexpr int kContinue = 1; // "Clock In" in time-clock mode
constexpr int kCancel = 2;
constexpr int kGroup = 3;
constexpr int kEmployeeLabel = 4;
constexpr int kStartingLabel = 5;
constexpr int kDrawerLabel = 7;
constexpr int kCloseOrNew = 14;
constexpr int kReconcile = 16;
constexpr int kStatusLine = 18;
constexpr int kClockOut = 19;
constexpr int kKeyboard = 21;
constexpr int kSet = 22;
constexpr int kClock = 31;
constexpr int kClockPicture = 34;
constexpr int kContinueIntoSelling = 35;   // internal (command 4102)
constexpr int kContinueOpenSession = 1000; // internal (command 324)

constexpr int16_t kReconcileCommand = 250;
constexpr int16_t kClerkMenuCommand = 423;
constexpr int16_t kContinueIntoSellingCommand = 4102;
constexpr int16_t kKeyboardTypeLetters = 1;
// Continue and New Session both ask with this level; closing an open session asks with the next
// one, so the level tells which step was waiting for the password.
constexpr int16_t kLevelOwnPasswordContinue = 544;
constexpr int16_t kLevelOwnPasswordClose = 545;
constexpr int16_t kEmployeeAuthentication = 1;

constexpr const char* kClockInPicture = "_clockin.jpg";

// Worked out anew at each call from the drawn size, so the window's frame, its controls and their
// fonts follow one percentage.
int percent() {
    return window_percent_for(kWindowWidth, kWindowHeight);
}

// Multiplies before dividing, and the integer division drops the fraction: at 125 percent a font
// size of 13 gives 1625 / 100 = 16.
int scaled(int v) {
    return v * percent() / 100;
}

// A rectangle given as left, top, right, bottom as drawn, at the window's size.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    // make_rect wants top before left, hence the changed order. Edges are scaled one by one, not
    // as a position and a size, so two controls drawn with a common edge still share it when
    // enlarged.
    return platform::make_rect(scaled(top), scaled(left), scaled(bottom), scaled(right));
}

bool time_clock_mode() {
    return g_sessionlogon == 1;
}

// Compares with the exact word that clear_drawer(3) writes to index entry 9. An empty status, as
// after a missing index, therefore counts as not closed.
bool closed() {
    return g_sessionstatus == "Closed";
}

// Takes the size as drawn and scales it here; a caller that passed an already scaled size would
// enlarge it twice.
platform::ControlFont arial(int size, platform::TextJust just) {
    platform::ControlFont f;
    f.font = platform::kArialFont;
    f.size = scaled(size);
    f.just = just;
    return f;
}

// Creates a control at a rectangle that ltrb has already scaled. On an enlarged window it also
// sets a font, so a caller that wants Arial must call set_control_font after this, or its choice
// would be overwritten.
void add(int control, ControlKind kind, const platform::Rect& r, const std::string& title = {}) {
    platform::create_control(kSessionWindow, control, kind, r, title);
    if (percent() == 100) return;
    // Shown larger, the controls' own font grows with them.
    platform::ControlFont f;
    f.size = scaled(kSystemFontSize);
    f.just = kind == ControlKind::EditText ? platform::TextJust::Left : platform::TextJust::Center;
    platform::set_control_font(kSessionWindow, control, f);
}

// Hiding keeps the control and its text, so code that reads a hidden field still gets what was put
// there.
void show(int control, bool shown) {
    if (shown)
        platform::show_control(kSessionWindow, control);
    else
        platform::hide_control(kSessionWindow, control);
}

// Loads the session state from the index into memory (session mode).
void load_session() {
    // Emptied first so that a failed read cannot leave the entries of an earlier index in the
    // list.
    CFIndexClear(kSessionIndexList);
    if (open_list(kSessionIndexFolder, kSessionIndexList, kSessionIndexFile) == 0) {
        auto entry = [](int k) { return CFIndexGet(kSessionIndexList, k); };
        g_todaysalesfolder = entry(1);
        g_current_clerk = entry(3);
        g_last_activity = entry(4);
        g_starting_cash_in_drawer = text_value(entry(5));
        g_active_drawer = entry(6);
        g_drawer_reset_date = entry(7);
        g_print1startcount = text_int(entry(10));
        g_print1endcount = text_int(entry(11));
        g_print2startcount = text_int(entry(12));
        g_print2endcount = text_int(entry(13));
    }
    // Stands outside the condition on purpose: without an index the list is empty and the status
    // becomes empty too, while the other session globals keep the values they had.
    g_sessionstatus = CFIndexGet(kSessionIndexList, 9);
}

platform::Rect window_rect() {
    const platform::Rect screen = window_room();
    const int width = scaled(kWindowWidth), height = scaled(kWindowHeight);
    // Centres the window in the room: 1024 wide at 100 percent gives (1024 - 604) / 2 = 210. A
    // window wider than the room starts at its left edge instead of at a negative offset.
    const int left = screen.left + std::max(0, (screen.width() - width) / 2);
    int top = g_windowrect_A[kSessionWindow][0];
    top = std::max(top, std::max(kLeastTop, int(screen.top)));
    // Pulls the window up until its bottom fits, but not above the least top, which wins. At 100
    // percent with the room's bottom at 768, a stored top of 600 becomes 498; with the bottom at
    // 300 the fit would give 30, and 45 is used.
    top = std::max(std::min(top, screen.bottom - height), std::max(kLeastTop, int(screen.top)));
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(top + height),
                               int16_t(left + width));
}

// Only records which window is to go. The window is not closed within this call, so callers may go
// on working after it.
void close_session_window() {
    g_windowtoclose = int16_t(kSessionWindow);
}

// The clerk's own password before the session goes on (preference 66).
void ask_own_password(const std::string& clerk, int16_t level) {
    g_current_clerk = clerk;
    g_employee_editing = clerk;
    g_authentication_level = level;
    BuildPassWordAuthWnd(kEmployeeAuthentication);
}

// One button serves both cases and the session status decides. A closed session is followed by a
// new one without a question; an open one is closed only after a confirmation, and then through
// the command queue.
void close_or_new_session(const std::string& clerk) {
    if (closed()) {
        if (g_pref_A[kPrefEmployeePassword] != 0)
            ask_own_password(clerk, kLevelOwnPasswordContinue);
        else
            ClearDrawer();
        return;
    }
    setparamtext_yesno();
    // Answer 1 is the only one that goes on; with another answer the session stays as it is and
    // the window stays open.
    if (EZCautionAlert("Close Session", "Are you sure you want to close the current Session?") != 1)
        return;
    if (g_pref_A[kPrefEmployeePassword] != 0)
        ask_own_password(clerk, kLevelOwnPasswordClose);
    else
        queue_command(kCloseSessionCommand);
}

// Second half of Continue, reached through its queued command: marks the drawer started and queues
// purchases or sales as the next screen.
void continue_into_selling() {
    // A closed session has no Continue button, but the Return key sends that control number all
    // the same; this check keeps it from starting the drawer.
    if (closed()) return;
    g_drawer_started = 1;
    if (gSM == 1) {
        // Purchase mode is used up here, so the next Continue leads to sales unless the mode is
        // set again.
        gSM = 0;
        queue_command(kDatabaseMenu, kDatabasePurchases);
    } else {
        queue_command(kDatabaseMenu, kDatabaseSales);
        // The flag is set along with the tab change, so later calls skip the home tab for as long
        // as it stays nonzero.
        if (g_first_logon == 0 && g_pref_A[kPrefSplashAfterSale] != 0) {
            g_first_logon = 1;
            up::change_tab(kHomeTab);
        }
    }
    close_session_window();
}

} // namespace

// Both the program's own window state and the platform must know the window. clear_drawer relies
// on this answer to choose between the fields typed here and the starting cash kept in the index.
bool session_window_open() {
    return window_state(kSessionWindow) != 0 && platform::window_exists(kSessionWindow);
}

std::string session_window_field(int field) {
    return platform::control_text(kSessionWindow, field);
}

// Builds the controls in one of three forms: time clock, closed session or open session. The form
// is fixed at this moment, because MakeSessionWindow does not call this again for a window that is
// already open.
int cashdrawer_buttons() {
    // The kiosk link follows whether the kiosk application runs as the window is built.
    g_doVUSK = int16_t(IsAppRunning(kKioskApplication));
    const bool clock_mode = time_clock_mode();
    // Must come before the status is tested, as it fetches the status from the index; the status
    // line below also needs the reset date it loads.
    if (!clock_mode) load_session();
    // Time-clock mode never counts as closed, even if the status in memory says so; otherwise the
    // Clock In button at the end would not be created.
    const bool is_closed = !clock_mode && closed();
    using platform::TextJust;

    platform::create_group_box(kSessionWindow, kGroup, ltrb(20, 4, 579, 206), "");
    add(kEmployeeLabel, ControlKind::StaticText, ltrb(95, 32, 215, 52), "Employee ID ");
    platform::set_control_font(kSessionWindow, kEmployeeLabel, arial(12, TextJust::Right));
    add(kEmployeeField, ControlKind::EditText, ltrb(235, 20, 365, 64));
    platform::set_control_font(kSessionWindow, kEmployeeField, arial(18, TextJust::Center));
    add(kSet, ControlKind::PushButton, ltrb(380, 20, 440, 64), "Set");
    platform::set_control_font(kSessionWindow, kSet, arial(12, TextJust::Center));

    add(kStartingLabel, ControlKind::StaticText, ltrb(140, 82, 260, 102), "Starting Amount ");
    add(kStartingAmountField, ControlKind::EditText, ltrb(280, 70, 365, 114));
    add(kDrawerLabel, ControlKind::StaticText, ltrb(140, 132, 260, 152), "Drawer");
    add(kDrawerField, ControlKind::EditText, ltrb(280, 120, 365, 164));
    // These are created in each form and merely hidden when not needed, because
    // button_click_cashdrawer and clear_drawer read the fields without asking which form is shown.
    for (int c : {kStartingLabel, kStartingAmountField, kDrawerLabel, kDrawerField})
        show(c, is_closed);

    add(kStatusLine, ControlKind::StaticText, ltrb(50, 186, 554, 204),
        is_closed ? "Start a new Session" : " Started : " + g_drawer_reset_date);
    show(kStatusLine, !clock_mode);

    platform::ControlFont clock_font;
    clock_font.font = platform::font_number("Helvetica");
    clock_font.size = scaled(14);
    clock_font.just = TextJust::Center;
    platform::create_running_clock(kSessionWindow, kClock,
                                   clock_mode ? ltrb(260, 225, 380, 247) : ltrb(380, 132, 530, 152),
                                   clock_font);
    if (clock_mode) {
        // The shop's own picture in its icon folder, else the program's (the home window's
        // Clock In button shows that one).
        std::string picture;
        if (folder_file_path(kIconFolder, kClockInPicture, picture) != 0)
            picture = platform::join_path(
                platform::special_folder(platform::SpecialFolder::Resources), kClockInPicture);
        platform::create_picture_button(kSessionWindow, kClockPicture, ltrb(245, 75, 355, 185),
                                        picture, "Clock In");
    }

    add(kCancel, ControlKind::PushButton, ltrb(30, 214, 110, 258), "Cancel");
    // Without the on-screen keyboard the button waits outside the window.
    add(kKeyboard, ControlKind::PushButton,
        g_pref_A[kPrefVirtualKeyboard] != 0 ? ltrb(120, 214, 200, 258) : ltrb(-200, 214, -120, 258),
        "Keyboard");
    show(kKeyboard, g_pref_A[kPrefVirtualKeyboard] != 0);
    add(kReconcile, ControlKind::PushButton, ltrb(210, 214, 300, 258), "Reconcile");
    show(kReconcile, !clock_mode && !is_closed);
    // New Session reaches over the place of Continue (460 to 579 against 499 to 579), which is
    // free because Continue is not created for a closed session.
    if (is_closed)
        add(kCloseOrNew, ControlKind::PushButton, ltrb(460, 214, 579, 258), "New Session");
    else
        add(kCloseOrNew, ControlKind::PushButton, ltrb(315, 214, 425, 258), "Close Session");
    show(kCloseOrNew, !clock_mode);
    // Overlaps Close Session between 394 and 425; the two are shown under opposite conditions, so
    // they do not appear together.
    add(kClockOut, ControlKind::PushButton, ltrb(394, 214, 479, 258), "Clock Out");
    show(kClockOut, clock_mode);
    if (!is_closed)
        add(kContinue, ControlKind::PushButton, ltrb(499, 214, 579, 258),
            clock_mode ? "Clock In" : "Continue");
    return 0;
}

// Opens the window or brings the existing one forward, then refills its fields in both cases,
// which replaces text typed but not yet used.
int MakeSessionWindow() {
    backdrop();
    if (session_window_open()) {
        platform::select_window(kSessionWindow);
        platform::set_control_enabled(kSessionWindow, kClockOut, true);
    } else {
        platform::create_window(kSessionWindow, platform::WindowKind::Document, window_rect(),
                                time_clock_mode() ? " Time Clock" : "Session Control");
        // For a new window in session mode this reads the index, so the clerk, cash and drawer
        // filled in below are the stored ones; for an existing window they come from memory.
        cashdrawer_buttons();
    }
    g_windowopen_A[kSessionWindow] = kWindowOpen;
    platform::select_window(kSessionWindow);
    // The session's clerk is offered only while fewer than two clerks are logged on; with two or
    // more, or at the time clock, the field starts empty and the person must be entered.
    const std::string clerk =
        !time_clock_mode() && g_clerks_logged_on < 2 ? g_current_clerk : std::string();
    platform::set_control_text(kSessionWindow, kEmployeeField, clerk);
    // If left unchanged, this formatted text is what clear_drawer reads back and stores as the
    // starting cash of the next session.
    platform::set_control_text(kSessionWindow, kStartingAmountField,
                               ltrim(format_number(g_dollar, g_starting_cash_in_drawer)));
    platform::set_control_text(kSessionWindow, kDrawerField, g_active_drawer);
    platform::set_keyboard_focus(kSessionWindow, kEmployeeField);
    return 0;
}

// Handles clicks in three steps: controls that need no clerk, then the time clock's own buttons,
// then session buttons, which need a clerk. Queued commands come back through here under the
// internal control numbers.
int button_click_cashdrawer(int function, int control) {
    if (control >= kControlLimit && control != kContinueOpenSession) return 0;
    platform::select_window(kSessionWindow);
    switch (control) {
    case kCancel:
        close_session_window();
        if (window_state(kSellingWindow) == 0)
            up::MakeHomeWindow();
        else
            gWR = 1;
        return 0;
    case kKeyboard:
        queue_command(kOnScreenKeyboardCommand, kKeyboardTypeLetters);
        return 0;
    case kSet:
        queue_command(kClerkMenuCommand);
        return 0;
    // Handled before the clerk look-up, since the Continue click had already settled the clerk
    // when it queued this.
    case kContinueIntoSelling:
        continue_into_selling();
        return 0;
    default:
        break;
    }
    // From here on both Clock In, which shares its number with Continue, and Clock Out belong to
    // the time clock and must not reach the session code.
    if (time_clock_mode()) {
        TimeClockButton(int16_t(function), int16_t(control));
        return 0;
    }
    // Taken over before the session steps because continue_drawer writes this global to index
    // entry 6. While the field is hidden it returns the name MakeSessionWindow put there.
    g_active_drawer = session_window_field(kDrawerField);
    const std::string clerk = GetClerk("", kEmployeeField, kSessionWindow, 0);
    // Without a clerk nothing further happens, and the current clerk is not replaced by an empty
    // name.
    if (clerk.empty()) return 0;
    switch (control) {
    case kReconcile:
        g_current_clerk = clerk;
        queue_command(kReconcileCommand);
        break;
    case kCloseOrNew:
        g_current_clerk = clerk;
        close_or_new_session(clerk);
        break;
    case kContinue:
        if (g_pref_A[kPrefEmployeePassword] != 0) {
            ask_own_password(clerk, kLevelOwnPasswordContinue);
        } else {
            g_current_clerk = clerk;
            queue_command(kContinueIntoSellingCommand);
        }
        break;
    case kContinueOpenSession:
        g_current_clerk = clerk;
        // Result 0 means the index could not be read, and the window then stays. On a day without
        // a day file, find_session inside this call runs clear_drawer(3), which reads this
        // window's fields, so the window must still be open.
        if (continue_drawer(0) == 1) {
            close_session_window();
            // Set here as well because continue_drawer leaves the flag alone while the report is
            // limited to one clerk.
            g_drawer_started = 1;
            queue_command(kDatabaseMenu, kDatabaseSales);
        }
        break;
    default:
        break;
    }
    return 0;
}

int keypress_cashdrawer(int key) {
    switch (key) {
    case 27: // Esc
        close_session_window();
        break;
    case 13: // Return
    case 3:  // Enter
        // Acts as a click on control 1, so at the time clock Return means Clock In.
        button_click_cashdrawer(0, kContinue);
        break;
    default:
        break;
    }
    return 0;
}
