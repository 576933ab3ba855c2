// Security Setup, window 60 (see security_setup.h).
#include "drawer/security_setup.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "layout/window_closing.h"
#include "orders/order_window_redraw.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/crypto.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/file_status.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"

#include <algorithm>
#include <array>

namespace {

using platform::ControlKind;

constexpr int kWidth = 570;
constexpr int kHeight = 361;

constexpr int kOk = 6000;
constexpr int kCancel = 6001;
constexpr int kGroup = 6002;
constexpr int kSecurityBox = 6003;
constexpr int kMasterField = 6004;
constexpr int kMasterLabel = 6005;
constexpr int kEmployees = 6006;
constexpr int kEmployeesLabel = 6007;
constexpr int kAdministrator = 6008;
constexpr int kManager = 6009;
constexpr int kClerk = 6010;
constexpr int kAdministratorField = 6013;
constexpr int kManagerField = 6014;
constexpr int kClerkField = 6015;
constexpr int kLayoutModeBox = 6018;
constexpr int kClassLabel = 6019;
constexpr int kClassPasswordLabel = 6020;
constexpr int kLogEditsBox = 6021;

constexpr int kContactKind = 2;
constexpr int kRowHeight = 16;
constexpr int kCellWidth = 160;
// Ending of a list row that show_chosen_employee cuts off before it looks the name up.
constexpr const char* kNotLoggedOn = " - ";

// The password fields and the preference entries they set.
struct PasswordField {
    int control;
    int entry;
    std::string* slot;
};
// The order matters: save() uses the position in this table both for its array of edits and as the
// offset from kPrefFirstRolePassword, so position 2 must stay the manager password in entry 93.
const std::array<PasswordField, 4> kPasswordFields = {{
    {kMasterField, kPrefFirstRolePassword, &g_master_pw},
    {kAdministratorField, kPrefFirstRolePassword + 1, &g_admin_pw},
    {kManagerField, kPrefFirstRolePassword + 2, &g_manager_pw},
    {kClerkField, kPrefFirstRolePassword + 3, &g_clerk_pw},
}};

// The switches as they stood when the window opened; Cancel puts them back.
int16_t g_security_at_open = 0;
int16_t g_layout_security_at_open = 0;

// Takes the edges as left, top, right, bottom and passes them on in the order top, left, bottom,
// right that make_rect expects. The OK button's ltrb(480, 321, 550, 341) is therefore 70 wide and
// 20 high.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

void set_font(int control, int font, int size, platform::TextJust just) {
    platform::ControlFont f;
    f.font = font;
    f.size = size;
    f.just = just;
    platform::set_control_font(kPasswordWindow, control, f);
}

void label(int control, const platform::Rect& r, const char* text, platform::TextJust just) {
    platform::create_control(kPasswordWindow, control, ControlKind::StaticText, r, text);
    set_font(control, platform::kSystemFont, 11, just);
}

void password_field(int control, const platform::Rect& r) {
    platform::create_control(kPasswordWindow, control, ControlKind::PasswordText, r);
    set_font(control, platform::kSystemFont, 13, platform::TextJust::Left);
}

// Works in two passes, because the list box needs its row count when it is created. Both passes
// must skip the same empty names, or the rows written would not match the rows made. Row and clerk
// numbers drift apart at each gap: with clerks 1 and 3 filled, clerk 3 stands in row 1, so a
// chosen row is identified by its text.
void fill_employee_list() {
    int rows = 0;
    for (int k = 1; k <= std::min(g_inclerk, kMaxClerks); ++k)
        if (!g_clerks_A[size_t(k)].empty()) ++rows;
    platform::create_list_box(kPasswordWindow, kEmployees, ltrb(30, 117, 195, 286), rows, 1,
                              kCellWidth, kRowHeight);
    int row = 0;
    for (int k = 1; k <= std::min(g_inclerk, kMaxClerks); ++k)
        if (!g_clerks_A[size_t(k)].empty())
            platform::set_list_cell(kPasswordWindow, kEmployees, row++, 0, g_clerks_A[size_t(k)]);
}

// Runs once for each newly created window and sets only the layout and the first radio button. The
// check boxes get their values from BuildPasswordWnd, which does so again whenever an open window
// is raised.
void build_controls() {
    using platform::TextJust;
    const int w = kPasswordWindow;
    platform::create_group_box(w, kGroup, ltrb(20, 10, 550, 302), "Security Options");
    platform::create_control(w, kOk, ControlKind::PushButton, ltrb(480, 321, 550, 341), "OK");
    platform::create_control(w, kCancel, ControlKind::PushButton, ltrb(393, 321, 463, 341),
                             "Cancel");
    // Taller than its 12 points so that the box itself is not cut.
    platform::create_check_box(w, kSecurityBox, ltrb(36, 34, 216, 52), "Enable Password Security");
    label(kMasterLabel, ltrb(51, 62, 145, 75), "Master Password", TextJust::Right);
    password_field(kMasterField, ltrb(153, 62, 270, 78));
    platform::create_check_box(w, kLayoutModeBox, ltrb(321, 35, 525, 53),
                               "Layout Mode requires password");
    platform::create_check_box(w, kLogEditsBox, ltrb(321, 65, 525, 83),
                               "Log Database Editing Changes");
    label(kEmployeesLabel, ltrb(80, 95, 150, 108), "Employees", TextJust::Center);
    label(kClassLabel, ltrb(210, 95, 330, 108), "Class", TextJust::Center);
    label(kClassPasswordLabel, ltrb(347, 95, 464, 108), "Class Password", TextJust::Center);
    fill_employee_list();
    // Three groups of one button each, not one group of three, so that each can stand beside its
    // own password field. choose_radio is what keeps just one of them on.
    platform::create_radio_group(w, kAdministrator, ltrb(210, 118, 330, 134), {"Administrator"});
    platform::create_radio_group(w, kManager, ltrb(210, 148, 330, 164), {"Manager"});
    platform::create_radio_group(w, kClerk, ltrb(210, 178, 330, 194), {"Clerk"});
    platform::set_control_value(w, kAdministrator, 1);
    // The check boxes and radio buttons are of the small size.
    for (int small : {kSecurityBox, kLayoutModeBox, kLogEditsBox, kAdministrator, kManager, kClerk})
        set_font(small, platform::kSystemFont, 11, TextJust::Left);
    password_field(kAdministratorField, ltrb(347, 116, 464, 132));
    password_field(kManagerField, ltrb(347, 146, 464, 162));
    password_field(kClerkField, ltrb(347, 176, 464, 192));
}

// Writes all three buttons, since they are separate groups and the two others must be turned off
// here. It leaves g_employee_class as it is.
void choose_radio(int chosen) {
    for (int radio : {kAdministrator, kManager, kClerk})
        platform::set_control_value(kPasswordWindow, radio, radio == chosen ? 1 : 0);
}

// Shared end of OK and Cancel. The fields are emptied before the window closes so that typed
// passwords do not stay in the controls, and the authentication is dropped whichever way the
// window was left.
void close_security_window() {
    for (const PasswordField& f : kPasswordFields)
        platform::set_control_text(kPasswordWindow, f.control, "");
    CloseWindow(int16_t(kPasswordWindow));
    g_authenticated = 0;
}

// The new hash of each edited password field; untouched fields give none.
struct Edited {
    // Kept apart from the hash, so that a field the user emptied still counts as an edit and is
    // not mistaken for an untouched one.
    bool edited = false;
    std::string hash;
};

// Hashes the edited fields first, then merges them and the switches into the shared preferences in
// one locked update, and copies the result to memory only once the file was written. The window
// closes whether or not the write succeeded.
void save() {
    std::array<Edited, 4> edited;
    for (size_t i = 0; i < kPasswordFields.size(); ++i) {
        const int control = kPasswordFields[i].control;
        if (!platform::control_text_edited(kPasswordWindow, control)) continue;
        std::string typed = platform::control_text(kPasswordWindow, control);
        edited[i].edited = true;
        set_role_password(edited[i].hash, typed);
        // The plain text is needed only to make the hash, so it is wiped before the next field is
        // read.
        platform::wipe_secret(typed);
    }
    const int16_t log_edits =
        int16_t(platform::control_value(kPasswordWindow, kLogEditsBox) != 0 ? 1 : 0);
    g_security_enabled =
        int16_t(platform::control_value(kPasswordWindow, kSecurityBox) != 0 ? 1 : 0);
    // Taken from the global, which button_password updates at each click, and not from the box:
    // BuildPasswordWnd leaves the box alone when the value is neither 0 nor 1.
    const int16_t layout_security = g_LMsecurity_enabled;

    // Filled inside the update and read after it, so that memory receives exactly the values that
    // went into the file.
    std::array<std::string, 6> stored; // entries 91-96 as written
    int err = update_shared_record(
        kDefaultFolder, g_preference, kPreferenceList, [&](SharedReadState state) {
            if (state == kSharedDamaged) return kSharedRefused; // never over a damaged file
            std::string* const slots[] = {&g_master_pw, &g_admin_pw,   &g_manager_pw,
                                          &g_clerk_pw,  &g_trainee_pw, &g_restricted_pw};
            // Six entries but only four fields: the trainee and restricted passwords have none
            // here, so they are never edited, only carried over or replaced when in an old form.
            // The test i < 4 also keeps the index inside `edited`.
            for (int i = 0; i < 6; ++i) {
                const int entry = kPrefFirstRolePassword + i;
                // Starts from the value in the list at the time of the update, so a password
                // changed by another station survives when its field was left untouched here.
                std::string value = CFIndexGet(kPreferenceList, entry);
                // An edit wins over whatever the entry holds. Without one, an empty entry stays
                // empty and a hash stays as it is; a value that is neither is replaced by the one
                // in memory.
                if (i < 4 && edited[size_t(i)].edited)
                    value = edited[size_t(i)].hash;
                else if (!value.empty() && !platform::is_password_hash(value))
                    value = *slots[i]; // an old form never stays in the file
                CFIndexSet(kPreferenceList, entry, value);
                stored[size_t(i)] = value;
            }
            CFIndexSet(kPreferenceList, kPrefSecurity, number_text(g_security_enabled));
            CFIndexSet(kPreferenceList, kPrefLayoutModeSecurity, number_text(layout_security));
            CFIndexSet(kPreferenceList, kPrefLogDatabaseEdits, number_text(log_edits));
            return kSharedWrite;
        });
    if (err == 0) {
        // The last good copy follows the file (see storage/preferences.h).
        report_file_failure(
            g_preference + ".lastgood", "written",
            save_list(kPreferenceList, g_preference + ".lastgood", kDefaultFolder, kFlushToDisk));
        // Reached only after a successful write. Each password lives in its own global and in
        // g_prefstring_A, and each switch in g_pref_A as a number and in g_prefstring_A as text;
        // all copies must change together or later readers would disagree.
        std::string* const slots[] = {&g_master_pw, &g_admin_pw,   &g_manager_pw,
                                      &g_clerk_pw,  &g_trainee_pw, &g_restricted_pw};
        for (int i = 0; i < 6; ++i) {
            *slots[i] = stored[size_t(i)];
            g_prefstring_A[size_t(kPrefFirstRolePassword + i)] = stored[size_t(i)];
        }
        g_pref_A[kPrefLogDatabaseEdits] = log_edits;
        g_prefstring_A[kPrefLogDatabaseEdits] = number_text(log_edits);
        g_pref_A[kPrefSecurity] = g_security_enabled;
        g_prefstring_A[kPrefSecurity] = number_text(g_security_enabled);
        g_pref_A[kPrefLayoutModeSecurity] = layout_security;
        g_prefstring_A[kPrefLayoutModeSecurity] = number_text(layout_security);
    } else {
        // After a failed write the password globals, the cached preference entries and the last
        // good copy keep their former contents.
        report_file_failure(g_preference, "written", err, "the security settings were not saved");
    }
    close_security_window();
}

// The restore is needed because a click on either switch has already changed its global. Edited
// passwords and the log box need none: they are read only by save().
void cancel() {
    g_security_enabled = g_security_at_open;
    g_LMsecurity_enabled = g_layout_security_at_open;
    close_security_window();
}

// The employee of the chosen row: shown on the contacts tab, its class chosen.
void show_chosen_employee() {
    int row = 0, column = 0;
    // Without a selection there is no row to read, so nothing changes.
    if (!platform::list_selection(kPasswordWindow, kEmployees, row, column)) return;
    std::string id = platform::list_cell(kPasswordWindow, kEmployees, row, 0);
    // A row reading "Smith - " is looked up as "Smith"; a row without this ending is used whole.
    if (id.ends_with(kNotLoggedOn)) id.resize(id.size() - std::string(kNotLoggedOn).size());
    const int32_t found = IndexFind(1, kContactKind, id);
    if (found < 1) return;
    // Clears the list before loading, so that no field of an earlier record can be taken for one
    // of this employee.
    CFIndexClear(kWorkList);
    if (open_list(kContactFolder, kWorkList, row_key(kContactKind, found)) != 0) return;
    // Only the first 8 characters are compared, so longer texts beginning with "Employee" pass
    // too. Any other contact found under the same name leaves the tab and the radio buttons as
    // they were.
    if (CFIndexGet(kWorkList, 13).substr(0, 8) != "Employee") return;
    gAT = kContactsTab;
    print_window(int16_t(kSellingWindow));
    // Brings this window to the front again after the selling window was drawn.
    platform::select_window(kPasswordWindow);
    const std::string employee_class = CFIndexGet(kWorkList, 12);
    // Any class other than the three named gives 10, for which click_employee_class has no case,
    // so the radio buttons then keep their previous choice.
    g_employee_class = employee_class == "Administrator" ? 1
                       : employee_class == "Manager"     ? 2
                       : employee_class == "Clerk"       ? 3
                                                         : 10;
    click_employee_class();
}

} // namespace

int BuildPasswordWnd() {
    // Both the program's own window state and the platform must know the window; if either does
    // not, it is created anew with its controls.
    const bool is_open =
        window_state(kPasswordWindow) != 0 && platform::window_exists(kPasswordWindow);
    if (!is_open) {
        const platform::Rect s = platform::screen_available_bounds();
        // Centres the window in the usable screen area: with 1280 points of width the left margin
        // is (1280 - 570) / 2 = 355. On a screen smaller than the window the margin is held at 0,
        // so the top left corner stays visible.
        const int left = s.left + std::max(0, (s.width() - kWidth) / 2);
        const int top = s.top + std::max(0, (s.height() - kHeight) / 2);
        platform::create_window(kPasswordWindow, platform::WindowKind::Document,
                                platform::make_rect(int16_t(top), int16_t(left),
                                                    int16_t(top + kHeight), int16_t(left + kWidth)),
                                "Security Setup");
        build_controls();
    }
    if (read_preferences() != 0) return 0; // unreadable: the program is stopping
    // The values for Cancel must be taken after the preferences were read and before a click can
    // change the switches. They are taken afresh on every call, also when the window was already
    // open.
    g_security_at_open = g_security_enabled;
    g_layout_security_at_open = g_LMsecurity_enabled;
    g_windowopen_A[kPasswordWindow] = kWindowOpen;
    platform::select_window(kPasswordWindow);
    const int w = kPasswordWindow;
    platform::set_control_value(w, kLogEditsBox, g_pref_A[kPrefLogDatabaseEdits] == 1 ? 1 : 0);
    platform::set_control_value(w, kSecurityBox, g_security_enabled == 1 ? 1 : 0);
    // Any other value leaves the box as it stands, and save() then writes that value back
    // unchanged unless the box is clicked.
    if (g_LMsecurity_enabled == 0 || g_LMsecurity_enabled == 1)
        platform::set_control_value(w, kLayoutModeBox, g_LMsecurity_enabled);
    // The password fields open empty: a stored password is never shown.
    for (const PasswordField& f : kPasswordFields)
        platform::set_control_text(w, f.control, "");
    return 0;
}

// Control numbers and key codes share one parameter; they cannot collide, because the controls
// begin at 6000. A click on the log box falls to the default, as its value is read only when OK is
// pressed.
int button_password(int code) {
    switch (code) {
    case kOk:
    case 13: // Return
        save();
        break;
    case kCancel:
    case 27: // Esc
        cancel();
        break;
    case kSecurityBox:
        // Takes effect at once, before OK, which is why the value at opening is kept for Cancel.
        g_security_enabled =
            int16_t(platform::control_value(kPasswordWindow, kSecurityBox) != 0 ? 1 : 0);
        break;
    case kLayoutModeBox:
        g_LMsecurity_enabled =
            int16_t(platform::control_value(kPasswordWindow, kLayoutModeBox) != 0 ? 1 : 0);
        break;
    case kAdministrator:
    case kManager:
    case kClerk:
        // Moves the radio button only; no employee's record or class is changed by it.
        choose_radio(code);
        break;
    case kEmployees:
        show_chosen_employee();
        break;
    default:
        break;
    }
    return 0;
}

// Turns the class number into a button. With 0 (no employee chosen yet) or 10 (another class) the
// buttons stay as they are.
int click_employee_class() {
    switch (g_employee_class) {
    case 1:
        choose_radio(kAdministrator);
        break;
    case 2:
        choose_radio(kManager);
        break;
    case 3:
        choose_radio(kClerk);
        break;
    default:
        break;
    }
    return 0;
}
