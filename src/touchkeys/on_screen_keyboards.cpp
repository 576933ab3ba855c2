// The on-screen keyboards (see on_screen_keyboards.h).
#include "touchkeys/on_screen_keyboards.h"

#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/authorisation_window.h"
#include "drawer/reconcile.h"
#include "drawer/session_window.h"
#include "platform/controls.h"
#include "platform/crypto.h"
#include "platform/fonts.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "tender/tender_entry.h"
#include "touchkeys/touchkeys_state.h"

#include <utility>

using platform::Rect;

namespace {

// Exactly 1024 still counts as narrow, since both layout tests use <=. key_title also passes this
// value when it needs a title, because the titles are the same at either width.
constexpr int kNarrowScreen = 1024;
constexpr int kRecordEditField = 99;
constexpr int kFindField = 504;
constexpr int kScanIdField = 5702;
constexpr int kLogOnIdField = 4;
constexpr int kPasswordField = 5;
constexpr int kFirstReconcileField = 35;
constexpr int kLastReconcileField = 66;
constexpr int kReconcileButton = 1;
constexpr int kAuthoriseButton = 1;
constexpr int kPasswordFields60[] = {6004, 6013, 6014, 6015};
constexpr int kSessionButtons[] = {1, 14}; // the session window's possible default buttons
constexpr int16_t kOpenKeyboardCommand = 275;
constexpr int16_t kCloseKeyboardCommand = 2775;
constexpr char kBullet = '\xA5'; // the bullet of the program's 8-bit texts

// Actions are nonzero because onscreen_keyboard uses 0 for "no action", and step 7 is skipped for
// a plain character.
constexpr int kEnter = 13, kTab = 9;
constexpr int kLeft = 28, kRight = 29, kUp = 30, kDown = 31;

// make_rect takes top, left, bottom, right, so the horizontal-first order of the layout tables is
// swapped here. ltrb(497, 224, 537, 254) is a key 40 wide and 30 high with its top at 224.
Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

// Both keyboards end with these keys. create_keys makes the controls and hides them, so their ids
// exist in the window without being visible. 3954 to 3957 become the arrow actions in
// onscreen_keyboard; 3939 and 3940 give neither a character nor an action there.
void add_hidden_keys(std::vector<KeyboardKey>& keys) {
    keys.push_back({3939, "", ltrb(497, 224, 537, 254), true});
    keys.push_back({3940, "", ltrb(547, 224, 587, 254), true});
    keys.push_back({3954, "up", ltrb(712, 37, 752, 67), true});
    keys.push_back({3955, "left", ltrb(679, 71, 719, 101), true});
    keys.push_back({3956, "down", ltrb(712, 106, 752, 136), true});
    keys.push_back({3957, "right", ltrb(743, 71, 783, 101), true});
}

// The title of a key, from the keyboard in use.
std::string key_title(int key) {
    // The list is rebuilt for each lookup, so titles live only in the layout functions. An id that
    // the keyboard in use lacks gives an empty string, which the caller then appends without
    // effect.
    const std::vector<KeyboardKey> keys =
        g_keyboard_type == 1 ? number_pad_keys() : qwerty_keys(kNarrowScreen);
    for (const KeyboardKey& k : keys)
        if (k.id == key) return k.title;
    return {};
}

// The window number is checked against both ends of gAE_A first, as a negative or too large one
// would read outside it.
bool has_active_edit(int window) {
    return window >= 0 && size_t(window) < gAE_A.size() && gAE_A[size_t(window)] != 0;
}

// The field a key types into in window w (0 none).
int target_field(int w) {
    switch (w) {
    case kSellingWindow:
    case 2:
    case 3:
        return kRecordEditField;
    case kAddToOrderWindow:
    case kReconcileWindow:
    case kSessionWindow:
    case kPasswordWindow:
    case kAuthorisationWindow:
        return g_edit_tab_field;
    case kFindWindow:
        return kFindField;
    case kScanIdWindow:
        return kScanIdField;
    default:
        return 0;
    }
}

// g_edit_tab_field must move together with the real focus, because target_field reads it on the
// next key press to decide where the text goes in several windows.
void focus(int w, int field) {
    g_edit_tab_field = int16_t(field);
    platform::set_keyboard_focus(w, field);
}

void show_in(int w, int field, const std::string& text) {
    if (field > 0 && platform::control_exists(w, field)) platform::set_control_text(w, field, text);
}

// Presses whichever of buttons 1 and 14 is the window's default, testing 1 first. With neither
// marked as default it presses 1, so Enter always leads to a click.
void press_session_default() {
    for (int b : kSessionButtons)
        if (platform::is_default_button(kSessionWindow, b)) {
            button_click_cashdrawer(0, b);
            return;
        }
    button_click_cashdrawer(0, kSessionButtons[0]);
}

} // namespace

// Decides which buffer a key types into and whether the text is masked. The fixed window and field
// pairs count as passwords without asking the control; for other fields the control's kind
// decides. Existence is tested before the kind is read, and field 0 (no target) gives false.
bool keyboard_password_field(int window, int field) {
    if (window == kAuthorisationWindow && field == kPasswordField) return true;
    if (window == kPasswordWindow)
        for (int f : kPasswordFields60)
            if (f == field) return true;
    return field > 0 && platform::control_exists(window, field) &&
           platform::control_kind(window, field) == platform::ControlKind::PasswordText;
}

void wipe_keyboard_password() {
    platform::wipe_secret(g_keyboard_password);
}

std::vector<KeyboardKey> qwerty_keys(int screen_width) {
    const bool narrow = screen_width <= kNarrowScreen;
    const int W = narrow ? 40 : 50, G = narrow ? 5 : 10;
    std::vector<KeyboardKey> keys;
    using Titled = std::pair<int, const char*>;
    // Lays one row from left to right, each key starting W + G after the one before. On a narrow
    // screen the first row starts at 25 and steps by 45, so its eleventh key covers 475 to 515 and
    // the delete key can begin at 520. Adding a key or changing W or G therefore means checking
    // the fixed rectangles to the right.
    auto row = [&](int top, int bottom, int first_left, std::initializer_list<Titled> row) {
        int left = first_left;
        for (const auto& [id, title] : row) {
            keys.push_back({id, title, ltrb(left, top, left + W, bottom), false});
            left += W + G;
        }
    };
    row(15, 60, 20 + G,
        {{3901, "Q"},
         {3902, "W"},
         {3903, "E"},
         {3905, "R"},
         {3904, "T"},
         {3906, "Y"},
         {3907, "U"},
         {3908, "I"},
         {3909, "O"},
         {3910, "P"},
         {3911, "-"}});
    row(75, 120, 40,
        {{3913, "A"},
         {3914, "S"},
         {3915, "D"},
         {3916, "F"},
         {3917, "G"},
         {3918, "H"},
         {3919, "J"},
         {3920, "K"},
         {3921, "L"},
         {3922, ";"},
         {3923, "'"}});
    row(135, 180, 60,
        {{3925, "Z"},
         {3926, "X"},
         {3927, "C"},
         {3928, "V"},
         {3929, "B"},
         {3930, "N"},
         {3931, "M"},
         {3932, ","},
         {3933, "."},
         {3934, "/"},
         {3935, ""}});
    // Keys outside the regular rows carry two rectangles, the narrow one first and the wide one
    // second. A key that moves must be changed in both.
    auto key = [&](int id, const char* title, Rect n, Rect w) {
        keys.push_back({id, title, narrow ? n : w, false});
    };
    key(3912, "delete", ltrb(520, 15, 600, 60), ltrb(690, 15, 790, 60));
    key(3936, "shift", ltrb(555, 135, 600, 180), ltrb(720, 135, 790, 180));
    key(3938, "space", ltrb(247, 195, 487, 235), ltrb(347, 195, 587, 235));
    key(3941, "clear", ltrb(520, 195, 600, 235), ltrb(690, 195, 790, 235));
    key(3937, "tab", ltrb(610, 15, 670, 60), ltrb(805, 15, 880, 60));
    key(3924, "return", ltrb(610, 110, 670, 235), ltrb(805, 110, 880, 235));
    // Digit ids run in reading order from 7, not by value: 3942 is "7", 3945 is "4" and 3950 is
    // "3". Code that needs the digit must go through the title.
    const int nx[] = {710, 755, 800}, wx[] = {950, 1010, 1070};
    const char* digits[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
    const int tops[3][2] = {{15, 60}, {75, 120}, {135, 180}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            key(3942 + r * 3 + c, digits[r][c], ltrb(nx[c], tops[r][0], nx[c] + 40, tops[r][1]),
                ltrb(wx[c], tops[r][0], wx[c] + 50, tops[r][1]));
    key(3951, "0", ltrb(710, 195, 790, 240), ltrb(950, 195, 1050, 240));
    key(3952, ".", ltrb(795, 195, 847, 240), ltrb(1060, 195, 1122, 240));
    key(3958, "enter", ltrb(855, 15, 915, 60), ltrb(1130, 15, 1205, 60));
    key(3953, "clear", ltrb(855, 75, 915, 120), ltrb(1130, 75, 1205, 120));
    key(3962, "num", ltrb(855, 135, 915, 180), ltrb(1130, 135, 1205, 180));
    key(3961, "close", ltrb(855, 195, 915, 240), ltrb(1130, 195, 1205, 240));
    add_hidden_keys(keys);
    return keys;
}

// Uses the same ids as the full keyboard for the same jobs, so onscreen_keyboard handles both
// without knowing which is shown. Titles may differ ("del" for "delete") because only the
// character keys are looked up by title.
std::vector<KeyboardKey> number_pad_keys() {
    std::vector<KeyboardKey> keys;
    const int xs[] = {10, 75, 140};
    const char* digits[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
    const int tops[3][2] = {{30, 75}, {90, 135}, {150, 195}};
    // Row r and column c give id 3942 + r * 3 + c, so the key at r = 2, c = 0 is 3948 with the
    // title "1".
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            keys.push_back({3942 + r * 3 + c, digits[r][c],
                            ltrb(xs[c], tops[r][0], xs[c] + 55, tops[r][1]), false});
    keys.push_back({3951, "0", ltrb(10, 210, 120, 255), false});
    keys.push_back({3952, ".", ltrb(130, 210, 197, 255), false});
    keys.push_back({3958, "enter", ltrb(205, 30, 315, 75), false});
    keys.push_back({3912, "del", ltrb(205, 90, 255, 135), false});
    keys.push_back({3937, "tab", ltrb(265, 90, 315, 135), false});
    keys.push_back({3962, "abc", ltrb(205, 150, 255, 195), false});
    keys.push_back({3953, "clr", ltrb(265, 150, 315, 195), false});
    keys.push_back({3961, "close", ltrb(205, 210, 315, 255), false});
    add_hidden_keys(keys);
    return keys;
}

namespace {

// Builds the controls in the current port window, so the caller must have made the keyboard's
// window the port. Shift is the one key that toggles, which lets it stay down between key presses.
void create_keys(const std::vector<KeyboardKey>& keys, const Rect& group, int title_size,
                 const Rect& display) {
    const int w = platform::port_window();
    platform::create_control(w, kKeyboardGroup, platform::ControlKind::GroupBox, group);
    platform::ControlFont font;
    font.font = platform::kArialFont;
    font.size = title_size;
    font.style = platform::kBold;
    for (const KeyboardKey& k : keys) {
        platform::create_control(w, k.id, platform::ControlKind::BevelButton, k.rect, k.title);
        platform::set_control_font(w, k.id, font);
        if (k.id == kKeyboardShift) platform::set_bevel_toggles(w, k.id, true);
        if (k.hidden) platform::hide_control(w, k.id);
    }
    platform::create_control(w, kKeyboardDisplay, platform::ControlKind::StaticText, display);
}

// The password goes with its window, however that window closes.
void watch_password_window(int window) {
    // The handler is registered once per run and reads this global when a window closes, so
    // storing the new number is enough to follow another password window. Registering on each key
    // press would pile up handlers.
    g_keyboard_password_window = window;
    static bool watching = false;
    if (watching) return;
    watching = true;
    platform::on_window_closed([](int closed) {
        if (closed != g_keyboard_password_window) return;
        wipe_keyboard_password();
        g_keyboard_password_window = 0;
    });
}

} // namespace

void build_onscreen_keyboard() {
    // The width comes from the screen holding the front document window, not from the main screen,
    // so the layout suits the display that window is on.
    const int front = platform::front_document_window();
    const int screen = platform::window_screen(front);
    const int width = platform::screen_frame(screen).width();
    const bool narrow = width <= kNarrowScreen;
    create_keys(qwerty_keys(width), ltrb(3, 3, 1240, 250), narrow ? 16 : 20,
                narrow ? ltrb(22, 515, 600, 538) : ltrb(22, 515, 790, 538));
}

void build_number_keyboard() {
    create_keys(number_pad_keys(), ltrb(3, 3, 320, 265), 20, ltrb(22, 1268, 251, 1298));
}

// Handles one key press for the front window. The field's text is read into a shared buffer,
// changed there and written back, so the field stays the source between presses. A key yields
// either a character in c or a code in action; step 4 may change the action to suit the window,
// and steps 5 and 7 go by the changed one. The result is 0 on every path.
int onscreen_keyboard(int key, int shift) {
    const int w = platform::front_window();
    const int field = target_field(w);
    const bool password = keyboard_password_field(w, field);
    // The reference is bound once, from the field in use on entry; a focus change later in the
    // call does not switch buffers. Every target that is not a password shares g_amount_tendered,
    // so typing there overwrites that global.
    std::string& text = password ? g_keyboard_password : g_amount_tendered;
    if (password) watch_password_window(w);

    // 1: the field's text, or a fresh one after the keyboard opened.
    if (field > 0 && platform::control_exists(w, field)) text = platform::control_text(w, field);
    // Taken before the fresh start below, so it holds the field's text as it was before this key.
    // Passwords are kept out of it.
    if (!password) g_editfieldstring = text;
    if (g_keyboardtext == 0) {
        if (password)
            wipe_keyboard_password();
        else
            text.clear();
        g_keyboardtext = 1;
    }

    // 2: the key's character or action.
    std::string c;
    int action = 0;
    // Here the first letter of the title is the character typed. 3911 and 3935 lie outside these
    // ranges: the first has its own case below, and the second, with an empty title, types
    // nothing.
    if ((key >= 3901 && key <= 3910) || (key >= 3913 && key <= 3923) ||
        (key >= 3925 && key <= 3934) || (key >= 3942 && key <= 3952)) {
        c = key_title(key).substr(0, 1);
    } else {
        switch (key) {
        case 3911:
            c = "-";
            break;
        case 3938:
            c = " ";
            break;
        case 3912:
            // pop_back on an empty string is undefined, so deleting in an empty field must do
            // nothing.
            if (!text.empty()) text.pop_back();
            break;
        case 3941:
            text.clear();
            if (password) wipe_keyboard_password();
            break;
        case 3953:
            // Unlike 3941, this clear also wipes both stored passwords, whichever field is in use.
            text.clear();
            wipe_keyboard_password();
            platform::wipe_secret(g_employee_password);
            break;
        case 3924:
        case 3958:
            action = kEnter;
            break;
        case 3937:
            action = kTab;
            break;
        case 3955:
            action = kLeft;
            break;
        case 3957:
            action = kRight;
            break;
        case 3954:
            action = kUp;
            break;
        case 3956:
            action = kDown;
            break;
        case kKeyboardClose:
            // Close and switch return from here because the later steps would write to the field
            // and to the keyboard's display line, and a switch has already closed that window.
            wipe_keyboard_password();
            queue_command(kCloseKeyboardCommand);
            return 0;
        case kKeyboardSwitch:
            wipe_keyboard_password();
            platform::close_window(kKeyboardWindow);
            g_windowopen_A[kKeyboardWindow] = kWindowClosed;
            // The type is flipped before the open command is queued. key_title reads the type too,
            // so it must match the keyboard on screen.
            g_keyboard_type = int16_t(g_keyboard_type == 0 ? 1 : 0);
            queue_command(kOpenKeyboardCommand);
            return 0;
        default:
            break;
        }
    }

    // 3: capitals unless shifted.
    if (c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z' && shift == 0) c[0] = char(c[0] + 32);

    // 4: the character into the text, by window.
    switch (w) {
    case kSellingWindow:
    case 2:
    case 3:
    case kAddToOrderWindow:
    case kAddContactWindow:
    case kReconcileWindow:
    case kSessionWindow:
    case kPasswordWindow:
        // For Tab and the arrows c is empty, so the append changes nothing. Enter stays Enter in
        // the session window, and in the selling window unless one of the three listed tabs is
        // current; elsewhere in this group it becomes Tab.
        if (action != kEnter)
            text += c;
        else if (w == kSessionWindow)
            action = kEnter;
        else if (w == kSellingWindow)
            action = (gAT == kItemsTab || gAT == kContactsTab || gAT == kHomeTab) ? kTab : kEnter;
        else
            action = kTab;
        break;
    case kFindWindow:
        text += c;
        focus(w, kFindField);
        break;
    case kAuthorisationWindow:
        // Tab swaps between fields 4 and 5. The text is not shown again in that case, since the
        // buffer still belongs to the field just left.
        if (action == kTab) {
            focus(w, g_edit_tab_field == kLogOnIdField ? kPasswordField : kLogOnIdField);
        } else if (action != kEnter) {
            text += c;
            show_in(w, field == kPasswordField ? kPasswordField : kLogOnIdField, text);
        }
        break;
    case kScanIdWindow:
        text += c;
        focus(w, kScanIdField);
        break;
    default:
        break;
    }

    // 5: the text into the field.
    switch (w) {
    case kSellingWindow:
    case 2:
    case 3:
    case kPaymentsWindow:
        if (has_active_edit(w)) show_in(w, kRecordEditField, text);
        break;
    case kAddToOrderWindow:
    case kAddContactWindow:
    case kReconcileWindow:
    case kSessionWindow:
    case kPasswordWindow:
        // Leaving a field resets g_keyboardtext, so the next key replaces what the new field holds
        // instead of adding to it. The field just left already shows its text from the earlier
        // presses.
        if (action == kTab)
            g_keyboardtext = 0;
        else
            show_in(w, g_edit_tab_field, text);
        break;
    case kScanIdWindow:
        show_in(w, kScanIdField, text);
        break;
    case kFindWindow:
        show_in(w, kFindField, text);
        break;
    default:
        break;
    }

    // 6: the display line; a password shows as bullets only.
    const bool masked = password || w == kAuthorisationWindow;
    // One bullet per character shows the length but not the content. In the authorisation window
    // this covers the log-on field as well.
    platform::set_control_text(kKeyboardWindow, kKeyboardDisplay,
                               masked ? std::string(text.size(), kBullet) : text);

    // 7: Tab and Enter finish by window.
    if (action != 0) {
        switch (w) {
        case kSellingWindow:
        case 2:
        case 3:
        case kPaymentsWindow:
            if ((action == kTab || action == kEnter) && has_active_edit(w))
                EditDone(int16_t(w), g_editfield);
            break;
        case kReconcileWindow:
            if (action == kTab) {
                // Moves to the next field from 35 to 66 and wraps: 40 gives 41, while 66 gives 67
                // and so returns to 35. A current field outside the range also lands on 35.
                const int next = g_edit_tab_field + 1;
                g_edit_tab_field = int16_t(next > kLastReconcileField || next < kFirstReconcileField
                                               ? kFirstReconcileField
                                               : next);
            } else if (action == kEnter) {
                handle_reconcile(kReconcileButton);
            }
            focus(w, g_edit_tab_field);
            break;
        case kAuthorisationWindow:
            if (action == kEnter) {
                // Enter in the log-on field only moves on to the password; the button is pressed
                // once the password field is the current one.
                if (g_edit_tab_field == kPasswordField)
                    button_passwordauth(kAuthoriseButton);
                else
                    focus(w, kPasswordField);
            }
            break;
        case kSessionWindow:
            if (action == kTab) {
                const int f = g_edit_tab_field;
                // The order is 9, 10, 12 and back to 9; any other current field also goes to 9.
                focus(w, f == 9 ? 10 : f == 10 ? 12 : 9);
            } else if (action == kEnter) {
                press_session_default();
            }
            break;
        default:
            break;
        }
    }
    // Tests the key and not action, because step 4 may have turned Enter into Tab. It comes last
    // so that the step 7 handlers run before the password is wiped here.
    if (key == 3924 || key == 3958) wipe_keyboard_password(); // Enter, however the window took it
    return 0;
}
