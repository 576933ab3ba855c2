// Dialog events from windows, controls, keys and the application (see dialog_events.h).
#include "platform/dialog_events.h"

#include "platform/event_pump.h"
#include "platform/events.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace platform::internal {

namespace {

constexpr uint32_t kWindowCloseKind = 72; // 'wind' close, what a window's handler may answer

bool g_active_in_batch = false;     // a click, key, close box or toolbar event came in this batch
bool g_activation_in_batch = false; // a window was activated in this batch
int g_application_state = 0;        // last reported: 0 none yet, else 1 active / 2 inactive

bool person_acted(int kind) {
    switch (kind) {
    case kDialogControlHit:
    case kDialogInactiveClick:
    case kDialogCloseBox:
    case kDialogKeyTyped:
    case kDialogCommandKey:
    case kDialogControlContextClick:
    case kDialogToolbarButton:
        return true;
    default:
        return false;
    }
}

// Controls that act on typed keys themselves.
bool takes_keys(const QWidget* w) {
    for (const QWidget* at = w; at && !at->isWindow(); at = at->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(at) || qobject_cast<const QAbstractSpinBox*>(at) ||
            qobject_cast<const QTextEdit*>(at) || qobject_cast<const QPlainTextEdit*>(at) ||
            qobject_cast<const QAbstractItemView*>(at) || qobject_cast<const QComboBox*>(at))
            return true;
    }
    return false;
}

// Return, Enter and the editing keys in the record windows 1-5 reach the system from the raw key
// handler, which hands them to the window's key routine itself; as a dialog event too they would
// be acted on twice.
bool raw_handler_key(int window, uint8_t c) {
    if (window < 1 || window > 5) return false;
    switch (c) {
    case kHomeChar:
    case kEnterChar:
    case kEndChar:
    case kHelpChar:
    case kTabChar:
    case kPageUpChar:
    case kPageDownChar:
    case kReturnChar:
    case kEscapeChar:
    case kDeleteChar:
        return true;
    default:
        return false;
    }
}

} // namespace

void note_dialog_event_delivered(int kind) {
    if (person_acted(kind)) g_active_in_batch = true;
}

void post_dialog_event(int kind, int id) {
    // The application's activation is the program's state, not a happening in a window: it is
    // always delivered, and the system keeps it apart from the slot (it replaces nothing there).
    const bool application = kind == kDialogApplicationActivation;
    if (!application && !person_acted(kind) && g_active_in_batch) return;
    // The desktop may report the old window's deactivation after the new one's activation; the
    // activation is what the shell acts on.
    if (kind == kDialogWindowActivation && id < 0 && g_activation_in_batch) return;
    if (kind == kDialogWindowActivation && id > 0) g_activation_in_batch = true;
    deliver_dialog_event(kind, id);
}

void dialog_events_new_batch() {
    g_active_in_batch = false;
    g_activation_in_batch = false;
}

bool key_not_consumed(int window, const QWidget* receiver, uint8_t char_code, uint16_t modifiers) {
    if (char_code == 0 || window <= 0) return false; // a modifier alone types nothing
    const bool control_keys = takes_keys(receiver);
    if (modifiers & kCommandModifier) {
        post_dialog_event(kDialogCommandKey, char_code);
        return !control_keys; // an edit field still does its own Command-key editing
    }
    if (control_keys || raw_handler_key(window, char_code)) return false;
    post_dialog_event(kDialogKeyTyped, char_code);
    return true;
}

void application_state(bool active) {
    const int state = active ? kApplicationActive : kApplicationInactive;
    if (state == g_application_state) return;
    g_application_state = state;
    post_dialog_event(kDialogApplicationActivation, state);
}

bool close_box_clicked(int window) {
    Event e;
    e.type = {kEventClassWindow, kWindowCloseKind};
    e.target = {TargetKind::Window, window};
    if (dispatch_event(e) == 0) return true; // the window's handler closes it its own way
    if (!has_dialog_vector()) return false;
    post_dialog_event(kDialogCloseBox, window);
    return true;
}

} // namespace platform::internal
