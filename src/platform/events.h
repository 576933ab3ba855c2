// Program events: handlers by target and event type, the program-wide user event 'mUEC', and
// the state of the modifier keys and the mouse button.
//
// A handler is installed on a target (the application, a window number or a control number)
// for a list of (class, kind) pairs. Dispatching an event runs the target's handlers for that
// pair, newest first, until one answers handled; the user event goes to the front document
// window and, when no handler there answers it, on to the application. Handlers run on the main
// thread only and never throw across this layer.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Four-character codes of event classes.
constexpr uint32_t kEventClassUser = 0x6D554543;    // 'mUEC': the program-wide user event
constexpr uint32_t kEventClassCommand = 0x636D6473; // 'cmds'
constexpr uint32_t kEventClassWindow = 0x77696E64;  // 'wind'
constexpr uint32_t kEventClassControl = 0x636E746C; // 'cntl'
constexpr uint32_t kEventClassFont = 0x666F6E74;    // 'font'

// Kinds of the classes above that the program listens to.
constexpr uint32_t kEventFontSelection = 2;             // 'font': a choice made in the font panel
constexpr uint32_t kEventWindowFocusAcquired = 200;     // 'wind': the window gained the focus
constexpr uint32_t kEventWindowFocusRelinquished = 201; // 'wind': the window lost the focus

// Status codes.
constexpr int kEventNotHandledErr = -9874; // a handler passes the event on
constexpr int kNoPendingEventTypes = -109; // installation without a prepared type list

struct EventType {
    uint32_t event_class = 0;
    uint32_t kind = 0;
    bool operator==(const EventType&) const = default;
};

enum class TargetKind { Application, Window, Control };
struct EventTarget {
    TargetKind kind = TargetKind::Application;
    int number = 0; // window or control number
    bool operator==(const EventTarget&) const = default;
};

struct Event {
    EventType type;
    EventTarget target;
    int part = 0;               // kind-specific detail (a control part, a window number, ...)
    Rect bounds;                // the current bounds of a window being moved or resized
    const void* data = nullptr; // kind-specific detail (a font selection, platform/font_panel.h)
};

// A handler answers 0 when it handled the event, kEventNotHandledErr to pass it on.
using EventHandler = std::function<int(const Event& event, void* user_data)>;

// Installs a handler on a target for the given types; returns a reference (> 0) for removal.
long install_event_handler(const EventTarget& target, const std::vector<EventType>& types,
                           EventHandler handler, void* user_data = nullptr);
void remove_event_handler(long reference);
// Removes every handler of a target (a window or control that is closed).
void remove_target_handlers(const EventTarget& target);
// Runs the target's handlers for the event; 0 when one handled it, else kEventNotHandledErr.
int dispatch_event(const Event& event);

// ---- the pending event-type list ----

// Appends a pair to the pending list (created on first use).
void add_pending_event_type(uint32_t event_class, uint32_t kind);
// Hands over the pending list and forgets it; false when none was created since the last take.
bool take_pending_event_types(std::vector<EventType>& types);

// ---- the user event 'mUEC' ----

// Where the user event goes first: the front document window's number (0 none). The windows
// layer's answer by default; tests may set another.
void set_front_document_window_query(std::function<int()> query);
// Sends a user event of the kind (1-6) at once to the front document window's handlers and, when
// none answers it, to the application's. Result 0, also when nobody takes it.
int post_user_event(int kind);

// ---- keys and mouse ----

// Virtual key codes 48-63 of the original keyboard, the ones CheckKeys looks at.
constexpr int kVKTab = 48;
constexpr int kVKSpace = 49;
constexpr int kVKGrave = 50;
constexpr int kVKDelete = 51;
constexpr int kVKEscape = 53;
constexpr int kVKRightCommand = 54;
constexpr int kVKCommand = 55;
constexpr int kVKShift = 56;
constexpr int kVKCapsLock = 57;
constexpr int kVKOption = 58;
constexpr int kVKControl = 59;
constexpr int kVKRightShift = 60;
constexpr int kVKRightOption = 61;
constexpr int kVKRightControl = 62;
constexpr int kVKFunction = 63;

// Virtual key codes 112-127: function, page and arrow keys (the arrows for the nudge).
constexpr int kVKFirstHighKey = 112;
constexpr int kVKLastHighKey = 127;
constexpr int kVKLeftArrow = 123;
constexpr int kVKRightArrow = 124;
constexpr int kVKDownArrow = 125;
constexpr int kVKUpArrow = 126;

// The keys held now among 48-63 (bit k - 48 for key k). The input filter keeps it; tests set it.
uint16_t held_keys();
// The keys held now among 112-127 (bit k - 112 for key k).
uint16_t held_high_keys();
// Holds or releases a key of 48-63 or 112-127; other codes do nothing.
void set_key_held(int virtual_key, bool down);
// Lets go of every held key (Caps Lock stays as it is: it is a lock, not a held key).
void release_all_keys();
// Whether Caps Lock is engaged; the filter toggles it on each press of the key, tests set it.
bool caps_lock_engaged();
void set_caps_lock_engaged(bool on);
// The primary mouse button's state.
bool mouse_button_down();
void set_mouse_button_down(bool down);
// Follows the keyboard and mouse of the application (installed by app_init).
void install_input_state_filter();
// Lets the application take the input events already waiting, so the states above are current.
void poll_input();

// The pointer's shape over the program's windows.
// Besides the desktop's own shapes, four pictures of the program's own for layout mode: a cell
// to be moved, its bottom-right corner, and its top and bottom edges.
enum class CursorShape {
    Arrow,
    IBeam,
    PointingHand,
    OpenHand,
    ResizeLeftRight,
    MoveCell,     // the program's picture 6
    CornerResize, // the program's picture 163
    TopEdge,      // the program's picture 166
    BottomEdge,   // the program's picture 169
};
void set_cursor(CursorShape shape);
CursorShape current_cursor();

} // namespace platform
