// The authentication window 65 (see authorisation_window.h).
#include "drawer/authorisation_window.h"

#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/passwords.h"
#include "drawer/session_files.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/window_closing.h"
#include "orders/order_window_redraw.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/crypto.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/windows.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_swipes.h"

#include <algorithm>

namespace {

using platform::ControlKind;

// The rectangles in build_controls are laid out against this size: the group box and the OK button
// end at 380, leaving a margin of 20, and the buttons end at 152 of 172.
constexpr int kWidth = 400;
constexpr int kHeight = 172;

// Controls.
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kGroup = 3;
constexpr int kPicture = 4444;
constexpr int kIdField = 4;
constexpr int kPasswordField = 5;
constexpr int kIdLabel = 6;
constexpr int kPasswordLabel = 7;

constexpr int kContactKind = 2;
constexpr int kMessagePlacement = 4;
constexpr int16_t kLogOnLevel = 544;
constexpr int16_t kCloseSessionLevel = 545;
constexpr int16_t kOpenAuthorisationCommand = 350;
constexpr int kMaxPasswordChars = 255;

// At these levels submit checks the employee's own password and ignores role passwords and any
// standing role.
bool own_password_level(int16_t level) {
    return level == kLogOnLevel || level == kCloseSessionLevel;
}

// make_rect takes top, left, bottom, right; this takes the corners in x, y order and swaps them.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

// Centred, in the upper part of the main screen, where alerts stand.
platform::Rect alert_position() {
    const platform::Rect s = platform::screen_available_bounds();
    // On a 1024 by 768 area starting at 0, 0 this gives left (1024 - 400) / 2 = 312 and top (768 -
    // 172) / 3 = 198. The max keeps the top left corner inside the area when the screen is smaller
    // than the window.
    const int left = s.left + std::max(0, (s.width() - kWidth) / 2);
    const int top = s.top + std::max(0, (s.height() - kHeight) / 3);
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(top + kHeight),
                               int16_t(left + kWidth));
}

std::string title_of(int16_t mode) {
    switch (mode) {
    case 2:
        return "Lorvik Log On";
    case 1:
        return "Employee Authentication";
    default:
        return "Manager Authentication";
    }
}

// Goes by the waiting level, not the mode, and runs on every opening, because a window that is
// already up may now serve another level. The title is set only when the window is made.
void set_button_titles() {
    const bool log_on = g_authentication_level == kLogOnLevel;
    platform::set_control_text(kAuthorisationWindow, kOk, log_on ? "Log On" : "OK");
    platform::set_control_text(kAuthorisationWindow, kCancel, log_on ? "Home" : "Cancel");
}

void build_controls() {
    const int w = kAuthorisationWindow;
    platform::create_group_box(w, kGroup, ltrb(20, 20, 380, 112), "");
    platform::create_control(w, kOk, ControlKind::PushButton, ltrb(310, 132, 380, 152), "OK");
    platform::create_control(w, kCancel, ControlKind::PushButton, ltrb(228, 132, 298, 152),
                             "Cancel");
    platform::create_control(w, kPicture, ControlKind::ImageWell, ltrb(30, 30, 80, 80));
    platform::set_image_well_color(w, kPicture, {0xC000, 0xC800, 0xD800}, 6);
    platform::ControlFont field_font;
    field_font.font = platform::kArialFont;
    field_font.size = 16;
    field_font.just = platform::TextJust::Left;
    platform::create_control(w, kIdField, ControlKind::EditText, ltrb(165, 41, 326, 59));
    platform::set_control_font(w, kIdField, field_font);
    // The password is always masked, also while the on-screen keyboard types into it.
    platform::create_control(w, kPasswordField, ControlKind::PasswordText, ltrb(165, 73, 326, 91));
    platform::set_control_font(w, kPasswordField, field_font);
    platform::ControlFont label_font;
    label_font.font = platform::kSystemFont;
    label_font.size = 11;
    label_font.just = platform::TextJust::Right;
    platform::create_control(w, kIdLabel, ControlKind::StaticText, ltrb(85, 43, 150, 56),
                             "Employee ID");
    platform::set_control_font(w, kIdLabel, label_font);
    platform::create_control(w, kPasswordLabel, ControlKind::StaticText, ltrb(85, 74, 150, 90),
                             "Password");
    platform::set_control_font(w, kPasswordLabel, label_font);
}

void say(const std::string& text) {
    message(text, int16_t(kAuthorisationWindow), kMessagePlacement);
}

// Records the field in g_edit_tab_field as well, so that it stays in step with the real keyboard
// focus.
void focus(int field) {
    g_edit_tab_field = int16_t(field);
    platform::set_keyboard_focus(kAuthorisationWindow, field);
}

// The typed password sits in two places, the control and the on-screen keyboard's echo, so both
// are emptied.
void clear_password_field() {
    platform::set_control_text(kAuthorisationWindow, kPasswordField, "");
    platform::wipe_secret(g_employee_password);
}

void close_authorisation_window() {
    // Must come before CloseWindow, while the control still exists.
    clear_password_field();
    check_backdrop();
    CloseWindow(int16_t(kAuthorisationWindow));
}

// The employee record of an ID: found in the contact cache and read by the row's own id.
enum class Employee { NotFound, NotEmployee, Found };

// Fills `row_id` for the caller, which needs it to check the employee's own password. The list is
// cleared before the read, so a failed read is not mistaken for an earlier employee's record. The
// type in field 13 is compared without regard to case.
Employee load_employee(const std::string& id, std::string& row_id) {
    const int32_t row = IndexFind(1, kContactKind, id);
    if (row < 1) return Employee::NotFound;
    row_id = row_key(kContactKind, row);
    CFIndexClear(kEmployeeList);
    if (row_id.empty() || open_list(kContactFolder, kEmployeeList, row_id) != 0)
        return Employee::NotFound;
    if (upper_text(CFIndexGet(kEmployeeList, 13)) != "EMPLOYEE") return Employee::NotEmployee;
    return Employee::Found;
}

// Leaves the window open and the waiting level in place for another try, but clears the standing
// role, so the next submit goes by the role of the password typed then.
void refuse() {
    authorisation_refused();
    say("Access Denied");
    SaySomething("Access Denied");
}

// The order matters: the requesting window comes back to the front, if it still exists, before
// authorisation_succeeded queues the command again.
void accept(int16_t role) {
    close_authorisation_window();
    if (g_edit_window != 0 && window_state(g_edit_window) != 0 &&
        platform::window_exists(g_edit_window))
        platform::select_window(g_edit_window);
    SaySomething("Authenticated");
    authorisation_succeeded(role);
}

void submit(int code) {
    // GetEditTextPasswordText reads from the current port window, so the port has to be this one
    // before the password is fetched.
    platform::set_port_window(kAuthorisationWindow);
    const std::string id = stripmagcard(platform::control_text(kAuthorisationWindow, kIdField),
                                        kIdField, kAuthorisationWindow);
    const int16_t level = g_authentication_level;
    // Code 3, and 13 at the own-password levels, step from the ID to the password first. Once the
    // password has the focus, the same key moves it back to the ID and goes on to the check. With
    // 13 at level 2, or with the OK button, the check runs at once.
    const bool moves_focus = code == 3 || (code == 13 && own_password_level(level));
    if (moves_focus) {
        if (platform::keyboard_focus(kAuthorisationWindow) != kPasswordField) {
            focus(kPasswordField);
            return;
        }
        focus(kIdField);
    }

    std::string row_id;
    const Employee employee = load_employee(id, row_id);
    if (employee == Employee::NotEmployee) {
        say("Not an Employee");
        return;
    }
    // Stored before the password is checked, so the next window offers this ID even after a wrong
    // password.
    if (employee == Employee::Found) g_employee_editing = id;

    std::string password = GetEditTextPasswordText(kPasswordField);
    int16_t role = 0;
    bool passed = false;
    if (own_password_level(level)) {
        if (employee != Employee::Found) {
            say("Employee not found ");
            g_authorize_level = 0;
        } else if (!employee_password_matches(kEmployeeList, row_id, password)) {
            say("Incorrect Password");
            focus(kPasswordField);
        } else {
            role = 1; // the own password is the proof
            passed = true;
        }
    } else {
        const int16_t typed_role = role_of_password(password);
        // An ID that was not found does not end the submit at once: the installation master
        // password may still pass it.
        if (employee != Employee::Found &&
            !role_password_matches(installation_master_password(), password)) {
            say("Employee not found ");
            g_authorize_level = 0;
        } else if (typed_role == 0) {
            refuse(); // a password that is no one's passes nothing, standing role or not
        } else {
            const int16_t derived = employee == Employee::Found ? typed_role : int16_t(1);
            // With no standing role, a typed role 3 passes level 2. With a standing role 4, the
            // same password gives 4, which level 2 does not accept; refuse() then clears the
            // standing role and a second submit passes as 3.
            role = g_authorize_level != 0 ? g_authorize_level : derived;
            passed = true;
        }
    }
    // Comes before the returns below, so the local copy is wiped whether or not the password
    // passed.
    platform::wipe_secret(password);
    if (!passed) return;
    // Tested before accept, which closes the window; a refused employee can then still correct the
    // entry.
    if (!authorisation_role_accepted(level, role)) {
        refuse();
        return;
    }
    accept(role);
}

// At the log-on level the way out is the home window, and the level stays waiting. Elsewhere the
// level is cleared and the requesting window comes forward. A standing role is kept, unlike after
// a refusal.
void cancel() {
    close_authorisation_window();
    if (g_authentication_level == kLogOnLevel) {
        up::MakeHomeWindow();
        return;
    }
    g_authentication_level = 0;
    g_menuNum = 0;
    if (g_edit_window != 0 && window_state(g_edit_window) != 0 &&
        platform::window_exists(g_edit_window))
        platform::select_window(g_edit_window);
    // Under "Secure Orders" the selling window must not stay on an order that was not authorised,
    // so the last authorised one is opened again and redrawn.
    if (window_state(kSellingWindow) != 0 && g_authenticateorders == 1 &&
        g_orderauthenticated != 0) {
        g_ordernumber = g_orderauthenticated;
        (void)open_order(kActiveOrdersFolder, g_ordernumber);
        platform::select_window(kSellingWindow);
        print_window(int16_t(kSellingWindow));
    }
}

} // namespace

// Returns a plain copy of the password, which the caller must wipe, as submit does.
std::string GetEditTextPasswordText(int control) {
    std::string text = platform::control_text(platform::port_window(), control);
    if (text.size() > size_t(kMaxPasswordChars)) text.resize(size_t(kMaxPasswordChars));
    return text;
}

int BuildPassWordAuthWnd(int16_t mode, int16_t) {
    // While a field of the selling window is being edited, the opening is put off through command
    // 350. That command calls back with mode 0, so the mode given here is lost, but the level
    // stays in g_authentication_level.
    if (platform::front_window() == kSellingWindow && g_editfield > 0) {
        queue_command(kOpenAuthorisationCommand);
        return 0;
    }
    platform::wipe_secret(g_employee_password);
    const bool is_open =
        window_state(kAuthorisationWindow) != 0 && platform::window_exists(kAuthorisationWindow);
    if (!is_open) {
        // Read before the new window takes the front, and only when one is made; otherwise window
        // 65 would record itself as the window to return to.
        g_edit_window = platform::front_window();
        backdrop();
        platform::create_window(kAuthorisationWindow, platform::WindowKind::Document,
                                alert_position(), title_of(mode));
        build_controls();
        // With no earlier ID the logged-on clerk is offered. A filled ID field then puts the focus
        // on the password below.
        if (g_employee_editing.empty()) g_employee_editing = g_current_clerk;
        platform::set_control_text(kAuthorisationWindow, kIdField, g_employee_editing);
    }
    set_button_titles();
    SaySomething("Authentication Required");
    g_windowopen_A[kAuthorisationWindow] = kWindowOpen;
    platform::select_window(kAuthorisationWindow);
    focus(platform::control_text(kAuthorisationWindow, kIdField).empty() ? kIdField
                                                                         : kPasswordField);
    // Only a request flag is set here, and only when the preference is on and the keyboard is not
    // already up.
    if (g_pref_A[kPrefVirtualKeyboard] == 1 && window_state(kKeyboardWindow) == 0) {
        g_openkeyboard = 1;
        gWR = 0;
    } else {
        g_openkeyboard = 0;
    }
    return 0;
}

// Passes the code on to submit, which treats 3 and 13 differently from the OK button.
int button_passwordauth(int code, int) {
    switch (code) {
    case 1:
    case 3:
    case 11:
    case 12:
    case 13:
    case 127:
        submit(code);
        break;
    case 2:
    case 27:
        cancel();
        break;
    default:
        break;
    }
    return 0;
}
