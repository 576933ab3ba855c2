// The on-screen keyboards of the floating palette window 39: a QWERTY keyboard with a numeric
// block and a compact number pad. A touched key types into the field of the window in front; the
// palette never takes the focus from it.
//
// A password (window 65's field 5, window 60's 6004 and 6013-6015, every password field) is typed
// into a buffer of its own and echoed as bullets; the buffer is wiped on Enter, clear, close and
// when the window closes.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>
#include <vector>

// Elsewhere: g_keyboardtext (touchkeys/touchkeys_state.h), g_edit_tab_field (common/design_state.h),
// g_amount_tendered (the text typed, tender/), g_editfieldstring (common/numbers.h).

constexpr int kKeyboardGroup = 3900;
constexpr int kFirstKeyboardKey = 3901;
constexpr int kLastKeyboardKey = 3962;
constexpr int kKeyboardDisplay = 3960;
constexpr int kKeyboardShift = 3936;
constexpr int kKeyboardSwitch = 3962; // "num" / "abc"
constexpr int kKeyboardClose = 3961;

// The keyboard in use: 0 QWERTY, 1 number pad.
inline int16_t g_keyboard_type = 0;
// The password being typed through the keyboard (window 65's field 5 and the like).
inline std::string g_keyboard_password;
// The window whose field the password is typed into (0 none): its closing wipes the password.
inline int g_keyboard_password_window = 0;

// One key of a keyboard: id, title, rectangle in the palette, shown or made hidden.
struct KeyboardKey {
    int id = 0;
    std::string title;
    platform::Rect rect;
    bool hidden = false;
};
// The QWERTY keyboard's keys for a screen `screen_width` pixels wide (narrow up to 1024).
std::vector<KeyboardKey> qwerty_keys(int screen_width);
// The number pad's keys (the same on every screen).
std::vector<KeyboardKey> number_pad_keys();

// Creates the keys of the QWERTY keyboard, sized for the screen, in the current window (39).
void build_onscreen_keyboard();
// Creates the keys of the number pad in the current window (39).
void build_number_keyboard();
// A touched key of window 39 (3901-3962); shift is the shift key's value. Result 0.
int onscreen_keyboard(int key, int shift);
// True when the window's field takes a password (typed into its own buffer, shown as bullets).
bool keyboard_password_field(int window, int field);
// Wipes the typed password (the keyboard closes, its window closes).
void wipe_keyboard_password();

// Sets every global above back to its value at program start.
inline void reset_on_screen_keyboards() {
    g_keyboard_type = 0;
    g_keyboard_password.clear();
    g_keyboard_password_window = 0;
}
