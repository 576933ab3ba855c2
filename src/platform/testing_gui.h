// What tests use to drive windows, dialogs, speech and timers headless: a fixed screen size,
// injected clicks and keys, scripted answers to alerts, sheets, prompts and file panels, a
// recording speech sink, and timers fired on demand.
#pragma once

#include "platform/geometry.h"

#include <string>
#include <vector>

namespace platform {

// --- screen and events -------------------------------------------------------------------------

// The main screen's size as the program sees it (0, 0 returns to the real screen).
void test_set_screen_size(int width, int height);
// Saves what a window shows, port and controls together, as a PNG file (native path).
bool test_save_window_png(int window, const std::string& path);
// Saves a picture of menu `menu` as it drops down (PNG).
bool test_save_menu_png(int16_t menu, const std::string& path);
// Reads one pixel of what a window shows (port, controls and what it blends with): false when
// outside.
bool test_shown_pixel(int window, int h, int v, RGBColor& out);
// Whether the desktop blends translucent windows (a compositing manager); headless runs say yes.
void test_set_desktop_composites(bool on);
// Lets the event loop run until nothing is pending (and at least `ms` milliseconds).
void test_pump_events(int ms = 0);
// A click of the primary button at a point of a window's port, delivered to whatever is there
// (a control or the port itself), as press then release.
void test_click(int window, int h, int v);
// The primary button pressed at a point of a window's port, the pointer dragged to another point
// (still pressed), and the button released there: the pressed widget receives all three, as the
// desktop grabs the pointer for it.
void test_mouse_down(int window, int h, int v);
void test_mouse_drag(int window, int h, int v);
void test_mouse_up(int window, int h, int v);
// A key pressed in a window: character codes 3 Enter, 8 Backspace, 9 Tab, 13 Return, 27 Escape,
// or any printable Mac Roman character; goes to the focused control, else the window.
void test_press_key(int window, int char_code);
// A click on a window's close box.
void test_close_box(int window);
// Moves the pointer to a point of a window's port (window 0: off every window); the widgets it
// leaves and enters are told so, as the desktop tells them.
void test_move_pointer(int window, int h, int v);
// The user drags a window's frame to a new place, or its corner to a new size, or clicks its
// zoom button (maximised and back) or its toolbar button.
void test_drag_window(int window, int left, int top);
void test_resize_window(int window, int width, int height);
void test_zoom_window(int window);
void test_toolbar_button(int window);
// Types a text into the window's focused control.
void test_type_text(int window, const std::string& text);
// How many times the program has asked the desktop to bring it, all its windows, to the front.
int test_front_requests();

// --- dialogs -----------------------------------------------------------------------------------

// With scripted dialogs on, no alert, sheet, prompt or panel is shown: each takes the next
// scripted answer (or its default button / cancel when none is left) and is recorded. Headless
// (offscreen) runs start scripted; turning it off shows the real dialogs.
void test_script_dialogs(bool on);
// Answers for alerts and sheets, in the order they will be asked: 1 default, 2 cancel, 3 other,
// 4 help.
void test_push_button_answer(int button);
// An answer for the next prompt: its response (0 default, 1 alternate, 2 other, 3 cancel) and the
// texts of its fields.
void test_push_prompt_answer(int response, const std::vector<std::string>& fields);
// An answer for the next open-file, save-file or choose-folder panel: a native path, or "" for
// Cancel.
void test_push_panel_answer(const std::string& path);
// An answer for the next colour panel: chosen (with the colour) or cancelled.
void test_push_color_answer(bool chosen, const RGBColor& color = {});

// For tests of the real dialogs (scripted mode off): presses a key (13 Return, 27 Escape) in the
// next modal dialog or sheet that appears within two seconds.
void test_key_into_next_dialog(int char_code);
// The same for a run of typed keys: each character as the keyboard sends it ('\r' Return,
// '\x1b' Escape, the rest with their text), in order, to the next modal dialog or sheet.
void test_type_into_next_dialog(const std::string& keys);
// The same, first saving what the screen shows as a PNG file once the dialog has been up a moment.
void test_shoot_and_key_into_next_dialog(const std::string& png_path, int char_code);

struct AskedDialog {
    std::string kind;   // "alert", "sheet", "prompt", "open", "save", "folder", "color"
    int window = 0;     // the sheet's parent, 0 otherwise
    int alert_kind = 0; // 0 stop, 1 note, 2 caution
    std::string title;  // Mac Roman
    std::string text;
    std::vector<std::string> buttons; // default, cancel, other titles ("" when absent)
    std::vector<std::string> filters; // panel file types
    int answer = 0;
};
// What was asked since the last clear, oldest first.
const std::vector<AskedDialog>& test_asked_dialogs();
void test_clear_asked_dialogs();
// Desktop opens requested through open_with_desktop (native paths), instead of opening them.
const std::vector<std::string>& test_desktop_opens();

// --- speech ------------------------------------------------------------------------------------

// With recording on, spoken texts are recorded instead of spoken (the engine is never started).
// Headless (offscreen) runs start recording.
void test_record_speech(bool on);
const std::vector<std::string>& test_spoken_texts();
void test_clear_spoken_texts();

// --- progress bars ---------------------------------------------------------------------------

// With recording on, each value a progress bar is set to is kept, in order (turning it on or off
// forgets what was kept).
void test_record_bar_values(bool on);
const std::vector<int>& test_bar_values(int window, int control);

// --- timers ------------------------------------------------------------------------------------

// Fires every running timer once, as if its interval had passed; returns how many fired.
int test_fire_timers();
int test_running_timers();

} // namespace platform
