// The raw event record, the vectors the system installs, and the event pump.
//
// Qt input is turned into the system's raw event record (kind, Mac Roman character code, the
// original keyboard's virtual key code, modifiers, click value) by one application-wide event
// filter. Every raw event is offered to the event vector first; a vector that sets the record's
// kind to 0 has consumed it and Qt never sees it. A mouse-down left unconsumed in a numbered window
// then goes to the mouse vector. Menu choices and dialog events are recorded here by the platform's
// menus and windows and handed to the menu and dialog vectors.
//
// pump_events() lets Qt deliver events for at most N ticks; the main loop calls it once per pass.
// Everything here runs on the one thread of the program. Never throws.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Kinds of raw event.
constexpr int16_t kNullEvent = 0; // nothing, or consumed
constexpr int16_t kMouseDownEvent = 1;
constexpr int16_t kMouseUpEvent = 2;
constexpr int16_t kKeyDownEvent = 3;
constexpr int16_t kKeyUpEvent = 4;
constexpr int16_t kAutoKeyEvent = 5; // a key held down repeating

// Modifier bits of a raw event. Command is Ctrl, Option is Alt, Control is the Meta key.
constexpr uint16_t kCommandModifier = 128;
constexpr uint16_t kShiftModifier = 256;
constexpr uint16_t kOptionModifier = 1024;
constexpr uint16_t kControlModifier = 2048;

// Virtual key codes of the original keyboard that the system tests by number.
constexpr uint16_t kReturnKeyCode = 36;
constexpr uint16_t kTabKeyCode = 48;
constexpr uint16_t kEscapeKeyCode = 53;
constexpr uint16_t kUnknownKeyCode = 0xFFFF; // a Qt key the table does not know

// Character codes of the special keys.
constexpr uint8_t kHomeChar = 1;
constexpr uint8_t kEnterChar = 3;
constexpr uint8_t kEndChar = 4;
constexpr uint8_t kHelpChar = 5;
constexpr uint8_t kBackspaceChar = 8;
constexpr uint8_t kTabChar = 9;
constexpr uint8_t kPageUpChar = 11;
constexpr uint8_t kPageDownChar = 12;
constexpr uint8_t kReturnChar = 13;
constexpr uint8_t kFunctionKeyChar = 16;
constexpr uint8_t kEscapeChar = 27;
constexpr uint8_t kLeftArrowChar = 28;
constexpr uint8_t kRightArrowChar = 29;
constexpr uint8_t kUpArrowChar = 30;
constexpr uint8_t kDownArrowChar = 31;
constexpr uint8_t kDeleteChar = 127; // forward delete

struct RawEvent {
    int16_t kind = kNullEvent; // one of the kinds above; 0 once consumed
    uint8_t char_code = 0;     // key events: the character, Mac Roman
    uint16_t key_code = 0;     // key events: virtual key code of the original keyboard
    uint16_t modifiers = 0;    // the modifier bits above
    int16_t click = 0;         // mouse-down: click count 1-3, negative while the primary button is
                               // still down; +1 for a secondary-button click
    int16_t h = 0;             // mouse events: position in the window's content
    int16_t v = 0;
    int window = 0;    // number of the window the event arrived in; 0 none
    uint32_t when = 0; // tick count when the event arrived
};

// The event being offered to the event vector (and, for a mouse-down, the mouse vector).
RawEvent& current_event();

// A click in a window behind is a dialog event (kind 3) that brings that window forward; its
// press is kept. Once the window is in front, this offers the kept press to the event and mouse
// vectors as a press in that window, so that the first click or touch acts. False (nothing
// offered) when no press of `window` is kept; a later press, or a replay, drops it.
bool replay_inactive_click(int window);

// The system's vectors. A null vector is skipped.
using Vector = void (*)();
void set_event_vector(Vector v);  // every raw key and mouse event, before Qt sees it
void set_mouse_vector(Vector v);  // a mouse-down in a numbered window not consumed by the above
void set_menu_vector(Vector v);   // a menu choice
void set_dialog_vector(Vector v); // a dialog event (button, edit field, activation, close box...)

// The platform's menus call this for a chosen item; the menu vector then reads the choice.
void deliver_menu_choice(int menu, int item);
int chosen_menu();
int chosen_menu_item();

// The platform's windows and controls call this for a dialog event; the vector reads it.
void deliver_dialog_event(int kind, int id);
// True while a dialog vector is installed.
bool has_dialog_vector();
int dialog_event_kind();
int dialog_event_id();

// Installs the application-wide filter that makes raw events (once; later calls do nothing).
void install_event_filter();

// Lets Qt deliver events for at most `max_ticks` ticks of real time. Returns early once an input
// event (key, mouse, menu, dialog) was delivered, as the original event wait did.
void pump_events(uint32_t max_ticks);
// Lets the windows repaint what changed, and nothing else: input, timers and every other posted
// event (keys typed meanwhile too) wait in the queue for the main loop. For the waits inside a
// command, while a program or an online call runs.
void keep_windows_painted();
// Ends the pump's wait at once: something the loop may have to act on happened outside the input
// (a timer fired, an answer arrived). Also ended by input and by mouse moves over a window.
void wake_event_pump();

// The quit flag: set by the platform's quit request (the application menu, the window manager, a
// termination signal); the main loop reads and may clear it.
bool quit_requested();
void set_quit_requested(bool on);
// True while the quit flag stands because of a termination signal (SIGTERM, SIGINT, SIGHUP): a
// shutdown that nobody is there to confirm. The signal also dismisses any alert or panel that is
// open, so the program does not wait on it. Clearing the quit flag clears this too.
bool quit_signalled();

// The modifier bits held now.
uint16_t current_modifiers();
// Mouse position in the content of window `window` (false when the window is not open).
bool mouse_position_in(int window, int& h, int& v);
// A count that grows with every event that may have moved the pointer over a window, or a window
// under the pointer (moves, presses, releases, entering, leaving, a window moved, resized, shown
// or hidden): while it stands still, the pointer's place over every window is as it was.
uint64_t pointer_events();
// Width and height of window `window`'s content (false when the window is not open).
bool window_content_size(int window, int& width, int& height);

// Tests: input injected through the same path a person's input takes.
// A key by its virtual key code and Mac Roman character (auto repeat gives an auto-key event).
void test_inject_key(uint16_t key_code, uint8_t char_code, uint16_t modifiers = 0,
                     bool auto_repeat = false);
// Types a Mac Roman text, one key-down and key-up per character.
void test_type_text(const std::string& macroman);
// A click in window `window` at (h, v) of its content: `clicks` 1-3 (a press of that count, the
// button still down when it is handled); `secondary` uses the second button (click value +1).
void test_inject_click(int window, int h, int v, int clicks = 1, bool secondary = false,
                       uint16_t modifiers = 0);
// The next press is a single click whatever press came before: under the tests' frozen clock a
// press at the place of the last one would otherwise count as its double click.
void test_forget_presses();
// Sets the mouse position that mouse_position_in reports and the primary button's state.
void test_set_mouse(int window, int h, int v, bool button_down);
void test_set_modifiers(uint16_t modifiers);
void test_clear_mouse();
// The desktop reports the application activated (another program left) or deactivated.
void test_set_application_active(bool active);

// The one table from Qt keys to the original keyboard (exposed for tests of the table).
// `qt_key` is a Qt::Key value; `keypad` marks the number pad. Returns kUnknownKeyCode when unknown.
uint16_t virtual_key_code(int qt_key, bool keypad);
// The character code a special (non-text) Qt key types, 0 when it types none.
uint8_t special_key_char(int qt_key);

} // namespace platform
