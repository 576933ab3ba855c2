// Inside the platform layer only: the one place where what happens to numbered windows, their
// controls, the keyboard and the application becomes a dialog event (kind, id) for the dialog
// vector (event_pump.h). The windows, controls and event services call these; nothing else does.
//
// Kinds and ids:
//    1 control hit (control)          3 click in a window that was not the front one (window)
//    4 close box (window)             5 content must be drawn: the window was shown (window)
//    8 zoomed (window)               16 key typed with no control taking keys (character)
//   18 window activated (+window) / deactivated (-window)
//   19 application activated (1) / deactivated (2)
//   20 pointer entered or left a window (window)
//   21 pointer over a control (control)   29 pointer left the control it was over (0)
//   22 frame phase: 3 moved without a size change (resize and drag starts have no desktop
//      happening here)
//   24 Command-key combination (character)   30 size changed (window)
//   31 contextual click on a control (window)  33 the window's toolbar button (window)
//
// One slot: a later event replaces one not yet handled. What a person did with a click or a key
// (1, 3, 4, 16, 24, 31, 33) is the exception: what the windows report after it (activation,
// drawing, the pointer, the frame) does not replace it until the event pump starts its next
// batch, since Qt hands a whole batch over in one go and a window's activation or the pointer
// moving off a button must not swallow the press on it. Likewise a window's deactivation does
// not replace another window's activation of the same batch, whichever Qt reports first. The
// application's activation (19) is no window report: it is always delivered, and the system
// keeps it in a slot of its own, so neither a person's act nor a window's report of the same
// batch can make it lost.
#pragma once

#include <cstdint>

class QWidget;

namespace platform::internal {

// Dialog event kinds.
enum DialogEventKind : int {
    kDialogControlHit = 1,
    kDialogInactiveClick = 3,
    kDialogCloseBox = 4,
    kDialogDrawContent = 5,
    kDialogZoomed = 8,
    kDialogKeyTyped = 16,
    kDialogWindowActivation = 18,
    kDialogApplicationActivation = 19,
    kDialogTrackingArea = 20,
    kDialogOverControl = 21,
    kDialogFramePhase = 22,
    kDialogCommandKey = 24,
    kDialogLeftControls = 29,
    kDialogResized = 30,
    kDialogControlContextClick = 31,
    kDialogToolbarButton = 33,
};
// Frame phase id of a window moved without a size change.
constexpr int kFrameMoved = 3;
// Application activation ids.
constexpr int kApplicationActive = 1;
constexpr int kApplicationInactive = 2;

// Delivers a dialog event through the dialog vector, keeping the rule above.
void post_dialog_event(int kind, int id);
// The event pump starts a new batch of input.
void dialog_events_new_batch();
// Every dialog event delivered, whoever delivered it (a click, key or close starts guarding).
void note_dialog_event_delivered(int kind);

// A key that no raw-event handler consumed, in `window`, first received by `receiver`. Becomes
// kind 24 with Command held, else kind 16 unless a control takes keys (an edit field, a list,
// a date) or the key is one the raw handler already gave to a record window. True when the key
// became a dialog event that Qt must not also act on.
bool key_not_consumed(int window, const QWidget* receiver, uint8_t char_code, uint16_t modifiers);

// The application's activation, reported once per change.
void application_state(bool active);

// A close box: offered to the window's own handlers first; when none takes it, it becomes kind 4
// when a dialog vector is installed. False when neither took it (the caller closes the window).
bool close_box_clicked(int window);

} // namespace platform::internal
