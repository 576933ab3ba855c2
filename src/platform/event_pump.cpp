// The event pump and the raw event record (see event_pump.h).
//
// Input is caught where Qt delivers it to a top-level QWindow, which sees each input event exactly
// once (the widgets below get it forwarded), so one filter decides for the whole application.
// Menus, alerts and panels are left to Qt: the system's handlers only see input of its own windows.
#include "platform/event_pump.h"

#include "platform/controls_internal.h"

#include "platform/app.h"
#include "platform/dialog_events.h"
#include "platform/events.h"
#include "platform/menus_qt.h"
#include "platform/text.h"
#include "platform/window_internal.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>

namespace platform {

namespace {

RawEvent g_current;                     // the event being offered to the vectors
Vector g_event_vector = nullptr;        // DoMacEvent
Vector g_mouse_vector = nullptr;        // doMouse
Vector g_menu_vector = nullptr;         // doMenu
Vector g_dialog_vector = nullptr;       // doDialog
int g_menu = 0, g_menu_item = 0;        // the last menu choice delivered
int g_dialog_kind = 0, g_dialog_id = 0; // the last dialog event delivered
bool g_quit = false;                    // the quit flag
bool g_quit_by_signal = false;          // the quit flag was set by a termination signal
int g_signal_pipe[2] = {-1, -1};        // the signal handler's wake-up: write end [1], read [0]
QEventLoop* g_wait_loop = nullptr;      // the pump's wait, ended early by input
bool g_input_seen = false;              // input arrived during this pump

// Click counting across presses: Qt reports only double clicks.
uint32_t g_last_press_tick = 0;
QPoint g_last_press_pos;
int g_click_count = 0;

// Test overrides of the mouse and modifier state.
bool g_test_mouse = false;
int g_test_mouse_window = 0, g_test_h = 0, g_test_v = 0;
bool g_test_mods_set = false;

// Events that may have moved the pointer over a window or a window under it, counted by the
// filter (see pointer_events).
uint64_t g_pointer_events = 1;
uint16_t g_test_mods = 0;

struct KeyEntry {
    int qt_key;
    uint16_t code; // virtual key code of the original keyboard
};

// The one table from Qt keys to the original keyboard's virtual key codes.
const KeyEntry kMainKeys[] = {
    {Qt::Key_A, 0},
    {Qt::Key_S, 1},
    {Qt::Key_D, 2},
    {Qt::Key_F, 3},
    {Qt::Key_H, 4},
    {Qt::Key_G, 5},
    {Qt::Key_Z, 6},
    {Qt::Key_X, 7},
    {Qt::Key_C, 8},
    {Qt::Key_V, 9},
    {Qt::Key_B, 11},
    {Qt::Key_Q, 12},
    {Qt::Key_W, 13},
    {Qt::Key_E, 14},
    {Qt::Key_R, 15},
    {Qt::Key_Y, 16},
    {Qt::Key_T, 17},
    {Qt::Key_1, 18},
    {Qt::Key_Exclam, 18},
    {Qt::Key_2, 19},
    {Qt::Key_At, 19},
    {Qt::Key_3, 20},
    {Qt::Key_NumberSign, 20},
    {Qt::Key_4, 21},
    {Qt::Key_Dollar, 21},
    {Qt::Key_6, 22},
    {Qt::Key_AsciiCircum, 22},
    {Qt::Key_5, 23},
    {Qt::Key_Percent, 23},
    {Qt::Key_Equal, 24},
    {Qt::Key_Plus, 24},
    {Qt::Key_9, 25},
    {Qt::Key_ParenLeft, 25},
    {Qt::Key_7, 26},
    {Qt::Key_Ampersand, 26},
    {Qt::Key_Minus, 27},
    {Qt::Key_Underscore, 27},
    {Qt::Key_8, 28},
    {Qt::Key_Asterisk, 28},
    {Qt::Key_0, 29},
    {Qt::Key_ParenRight, 29},
    {Qt::Key_BracketRight, 30},
    {Qt::Key_BraceRight, 30},
    {Qt::Key_O, 31},
    {Qt::Key_U, 32},
    {Qt::Key_BracketLeft, 33},
    {Qt::Key_BraceLeft, 33},
    {Qt::Key_I, 34},
    {Qt::Key_P, 35},
    {Qt::Key_Return, 36},
    {Qt::Key_L, 37},
    {Qt::Key_J, 38},
    {Qt::Key_Apostrophe, 39},
    {Qt::Key_QuoteDbl, 39},
    {Qt::Key_K, 40},
    {Qt::Key_Semicolon, 41},
    {Qt::Key_Colon, 41},
    {Qt::Key_Backslash, 42},
    {Qt::Key_Bar, 42},
    {Qt::Key_Comma, 43},
    {Qt::Key_Less, 43},
    {Qt::Key_Slash, 44},
    {Qt::Key_Question, 44},
    {Qt::Key_N, 45},
    {Qt::Key_M, 46},
    {Qt::Key_Period, 47},
    {Qt::Key_Greater, 47},
    {Qt::Key_Tab, 48},
    {Qt::Key_Backtab, 48},
    {Qt::Key_Space, 49},
    {Qt::Key_QuoteLeft, 50},
    {Qt::Key_AsciiTilde, 50},
    {Qt::Key_Backspace, 51},
    {Qt::Key_Escape, 53},
    {Qt::Key_Enter, 76},
    {Qt::Key_F5, 96},
    {Qt::Key_F6, 97},
    {Qt::Key_F7, 98},
    {Qt::Key_F3, 99},
    {Qt::Key_F8, 100},
    {Qt::Key_F9, 101},
    {Qt::Key_F11, 103},
    {Qt::Key_F13, 105},
    {Qt::Key_F14, 107},
    {Qt::Key_F10, 109},
    {Qt::Key_F12, 111},
    {Qt::Key_F15, 113},
    {Qt::Key_Help, 114},
    {Qt::Key_Insert, 114},
    {Qt::Key_Home, 115},
    {Qt::Key_PageUp, 116},
    {Qt::Key_Delete, 117},
    {Qt::Key_F4, 118},
    {Qt::Key_End, 119},
    {Qt::Key_F2, 120},
    {Qt::Key_PageDown, 121},
    {Qt::Key_F1, 122},
    {Qt::Key_Left, 123},
    {Qt::Key_Right, 124},
    {Qt::Key_Down, 125},
    {Qt::Key_Up, 126},
    {Qt::Key_Clear, 71},
};

// The number pad: the same Qt keys arrive with the keypad modifier.
const KeyEntry kKeypadKeys[] = {
    {Qt::Key_Period, 65}, {Qt::Key_Comma, 65}, {Qt::Key_Asterisk, 67}, {Qt::Key_Plus, 69},
    {Qt::Key_Clear, 71},  {Qt::Key_Slash, 75}, {Qt::Key_Enter, 76},    {Qt::Key_Minus, 78},
    {Qt::Key_Equal, 81},  {Qt::Key_0, 82},     {Qt::Key_1, 83},        {Qt::Key_2, 84},
    {Qt::Key_3, 85},      {Qt::Key_4, 86},     {Qt::Key_5, 87},        {Qt::Key_6, 88},
    {Qt::Key_7, 89},      {Qt::Key_8, 91},     {Qt::Key_9, 92},
};

const std::unordered_map<int, uint16_t>& key_map(bool keypad) {
    static const auto build = [](const KeyEntry* first, const KeyEntry* last) {
        std::unordered_map<int, uint16_t> m;
        for (const KeyEntry* e = first; e != last; ++e)
            m.emplace(e->qt_key, e->code);
        return m;
    };
    static const auto main_map = build(std::begin(kMainKeys), std::end(kMainKeys));
    static const auto pad_map = build(std::begin(kKeypadKeys), std::end(kKeypadKeys));
    return keypad ? pad_map : main_map;
}

// The Qt key of a virtual key code (the reverse of the table, for injected keys).
int qt_key_of(uint16_t code, bool& keypad) {
    for (const KeyEntry& e : kKeypadKeys)
        if (e.code == code && code != 71) {
            keypad = true;
            return e.qt_key;
        }
    keypad = false;
    for (const KeyEntry& e : kMainKeys)
        if (e.code == code) return e.qt_key;
    return 0;
}

uint16_t modifiers_of(Qt::KeyboardModifiers m) {
    uint16_t bits = 0;
    if (m & Qt::ControlModifier) bits |= kCommandModifier;
    if (m & Qt::ShiftModifier) bits |= kShiftModifier;
    if (m & Qt::AltModifier) bits |= kOptionModifier;
    if (m & Qt::MetaModifier) bits |= kControlModifier;
    return bits;
}

Qt::KeyboardModifiers qt_modifiers_of(uint16_t bits) {
    Qt::KeyboardModifiers m;
    if (bits & kCommandModifier) m |= Qt::ControlModifier;
    if (bits & kShiftModifier) m |= Qt::ShiftModifier;
    if (bits & kOptionModifier) m |= Qt::AltModifier;
    if (bits & kControlModifier) m |= Qt::MetaModifier;
    return m;
}

QWidget* widget_of_window(int number) {
    if (number <= 0 || !QApplication::instance()) return nullptr;
    return internal::window_widget(number);
}

// Menus, alerts and panels handle their own input.
bool is_system_window(const QWidget* w) {
    return w->inherits("QMenu") || w->inherits("QDialog") || (w->windowType() == Qt::Popup) ||
           (w->windowType() == Qt::ToolTip);
}

void note_input() {
    g_input_seen = true;
    if (g_wait_loop) g_wait_loop->quit();
}

// Offers the current event to the event vector, then a mouse-down to the mouse vector.
// True when the event was consumed.
bool offer_current(bool to_mouse_vector) {
    note_input();
    try {
        if (g_event_vector) g_event_vector();
        if (g_current.kind == kNullEvent) return true;
        if (to_mouse_vector && g_current.kind == kMouseDownEvent && g_mouse_vector)
            g_mouse_vector();
    } catch (const std::exception& e) {
        console_line(std::string("event handler failed: ") + e.what());
    } catch (...) {
        console_line("event handler failed");
    }
    return g_current.kind == kNullEvent;
}

uint8_t char_of_key(const QKeyEvent* ke) {
    if (uint8_t special = special_key_char(ke->key())) return special;
    std::string text = ke->text().toStdString();
    if (!text.empty() && static_cast<unsigned char>(text[0]) >= 32) {
        std::string mac = utf8_to_macroman(text);
        if (!mac.empty()) return static_cast<uint8_t>(mac[0]);
    }
    // With Command held Qt gives a control character; the system wants the letter itself.
    int key = ke->key();
    if (key >= 0x20 && key <= 0x7e) {
        char c = static_cast<char>(key);
        if (c >= 'A' && c <= 'Z' && !(ke->modifiers() & Qt::ShiftModifier))
            c = static_cast<char>(c - 'A' + 'a');
        return static_cast<uint8_t>(c);
    }
    return 0;
}

// Key events are caught at the first widget Qt gives them to, before a focused control acts on
// them. A key a control ignores travels on to its parents; that is the same key, not a new one.
struct KeyDelivery {
    const QEvent* event = nullptr;
    QPointer<const QWidget> receiver; // cleared when the widget goes (a closed window)
    ulong timestamp = 0;
};
KeyDelivery g_last_key;

bool is_ancestor(const QWidget* ancestor, const QWidget* w) {
    for (const QWidget* at = w ? w->parentWidget() : nullptr; at; at = at->parentWidget())
        if (at == ancestor) return true;
    return false;
}

// A modifier key pressed alone types nothing: it is not a key of the program's own (a card
// reader that types a Shift before each capital must not put a NUL into the swipe).
bool modifier_alone(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool key_event(QWidget* receiver, int window, QKeyEvent* ke) {
    if (modifier_alone(ke->key())) return false;
    if (g_last_key.event == ke && g_last_key.timestamp == ke->timestamp() && g_last_key.receiver &&
        is_ancestor(receiver, g_last_key.receiver))
        return false; // already offered at a child
    g_last_key = {ke, receiver, ke->timestamp()};
    RawEvent e;
    e.kind = ke->isAutoRepeat() ? kAutoKeyEvent : kKeyDownEvent;
    e.char_code = char_of_key(ke);
    e.key_code = virtual_key_code(ke->key(), ke->modifiers() & Qt::KeypadModifier);
    e.modifiers = modifiers_of(ke->modifiers());
    e.window = window;
    e.when = tick_count();
    g_current = e;
    if (offer_current(false)) return true;
    return internal::key_not_consumed(window, receiver, e.char_code, e.modifiers);
}

// The press of a click in a window behind, kept until the shell has brought that window forward
// and lets the click act (replay_inactive_click).
RawEvent g_inactive_press;

// The raw mouse-down or mouse-up of a press or release that reaches a window's port (not a
// control over it). A press counts toward a double click.
RawEvent mouse_raw_event(int window, QMouseEvent* me) {
    QPoint pos = me->position().toPoint();
    RawEvent e;
    e.h = static_cast<int16_t>(pos.x());
    e.v = static_cast<int16_t>(pos.y());
    e.modifiers = modifiers_of(me->modifiers());
    e.window = window;
    e.when = tick_count();
    if (me->type() == QEvent::MouseButtonRelease) {
        e.kind = kMouseUpEvent;
        return e;
    }
    e.kind = kMouseDownEvent;
    if (me->button() == Qt::LeftButton) {
        uint32_t interval = uint32_t(QApplication::doubleClickInterval()) * 60 / 1000;
        bool close_by = (pos - g_last_press_pos).manhattanLength() <= 4;
        if (me->type() == QEvent::MouseButtonDblClick)
            g_click_count = std::max(g_click_count, 1) + 1;
        else if (close_by && e.when - g_last_press_tick <= interval && g_click_count > 0)
            g_click_count += 1;
        else
            g_click_count = 1;
        g_click_count = std::min(g_click_count, 3);
        g_last_press_tick = e.when;
        g_last_press_pos = pos;
        e.click = static_cast<int16_t>(-g_click_count); // still down while handled
    } else {
        e.click = 1; // a secondary-button click: the button counts as released
    }
    return e;
}

// Mouse input that reaches a window's port.
bool mouse_event(int window, QMouseEvent* me) {
    g_current = mouse_raw_event(window, me);
    if (g_current.kind == kMouseDownEvent) g_inactive_press = {}; // a newer press
    return offer_current(g_current.kind == kMouseDownEvent);
}

bool can_be_front(int window) {
    WindowKind k = window_kind(window);
    return k == WindowKind::Document || k == WindowKind::Frameless || k == WindowKind::Dialog ||
           k == WindowKind::Sheet || k == WindowKind::MovableModal;
}

// --- keeping the program in front ----------------------------------------------------------
//
// On the original desktop the program stays the active application when its last window closes
// or is minimised, or when an alert goes away: the menu bar and its keys still answer. Here the
// keyboard goes to a window that has the focus, so when the program's active window goes, the
// next window of the program takes the focus at once, or, when none is left, the menu bar strip
// (it stands for the program's menu bar). Only a window going away does this: a person who
// switches to another program takes the focus there, and the program becomes inactive.

QPointer<QWidget> g_last_active; // the program's top-level window that was last activated

bool ordinary_top_level(const QWidget* w) {
    return w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
}

void keep_program_in_front(const QWidget* gone) {
    if (QApplication::activePopupWidget()) return; // a menu is open: it has the keyboard
    QWidget* next = nullptr;
    for (int n : window_order()) {
        QWidget* w = widget_of_window(n);
        if (w && w != gone && can_be_front(n) && w->isVisible() && !w->isMinimized()) {
            next = w;
            break;
        }
    }
    if (!next) next = menu_bar_window();
    if (next && next != gone && next->isVisible()) next->activateWindow();
}

// What the filter follows of top-level windows for the above.
void follow_top_level(QWidget* w, QEvent* ev) {
    if (!ordinary_top_level(w)) return;
    switch (ev->type()) {
    case QEvent::WindowActivate:
        g_last_active = w;
        break;
    case QEvent::Hide:
        if (w == g_last_active) keep_program_in_front(w);
        break;
    case QEvent::Show:
        // A backdrop shown again goes behind the program's windows also where no window manager
        // keeps it there.
        if (int n = internal::window_of_widget(w);
            n > 0 && window_kind(n) == WindowKind::Backdrop &&
            QGuiApplication::platformName() != QLatin1String("offscreen"))
            w->lower();
        break;
    case QEvent::WindowStateChange:
        if (w == g_last_active && w->isMinimized()) keep_program_in_front(w);
        break;
    default:
        break;
    }
}

bool window_hook(int window, QEvent* ev) {
    try {
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The backdrop never takes the focus itself; a click on it while another program is
            // active brings the program back.
            if (window_kind(window) == WindowKind::Backdrop && !QApplication::activeWindow())
                keep_program_in_front(nullptr);
            // A click in a window behind first brings it forward (the shell does that), and then
            // acts there: the press is kept for the shell to give again.
            if (window != front_window() && can_be_front(window)) {
                auto* me = static_cast<QMouseEvent*>(ev);
                g_inactive_press = {};
                if (me->button() == Qt::LeftButton) g_inactive_press = mouse_raw_event(window, me);
                internal::post_dialog_event(internal::kDialogInactiveClick, window);
                return true;
            }
            return mouse_event(window, static_cast<QMouseEvent*>(ev));
        case QEvent::MouseButtonRelease:
            return mouse_event(window, static_cast<QMouseEvent*>(ev));
        case QEvent::MouseMove: // entering and leaving report themselves as dialog events
            wake_event_pump();  // the hover is handled once the mouse comes to rest
            return false;
        default:
            return false; // keys are taken by the application filter
        }
    } catch (...) {
        return false;
    }
}

class EventFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        switch (ev->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::DragMove:
            ++g_pointer_events; // where the pointer is over a window may have changed
            break;
        default:
            break;
        }
        switch (ev->type()) {
        case QEvent::WindowActivate:
        case QEvent::Hide:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            if (obj->isWidgetType()) follow_top_level(static_cast<QWidget*>(obj), ev);
            return false;
        default:
            break;
        }
        if (ev->type() == QEvent::Quit && obj == QCoreApplication::instance()) {
            set_quit_requested(true);
            return true; // the main loop decides when to end
        }
        if (ev->type() == QEvent::ApplicationStateChange && obj == QCoreApplication::instance()) {
            auto state = static_cast<QApplicationStateChangeEvent*>(ev)->applicationState();
            internal::application_state(state == Qt::ApplicationActive);
            return false;
        }
        if (ev->type() != QEvent::KeyPress || !obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        QWidget* top = w->window();
        if (!top || is_system_window(top)) return false;
        int window = internal::window_of_widget(w);
        if (window <= 0) return false;
        try {
            return key_event(w, window, static_cast<QKeyEvent*>(ev));
        } catch (...) {
            return false;
        }
    }
};

EventFilter* g_filter = nullptr;

// A termination signal (a shutdown, a logout, kill). The handler only writes a byte into the
// pipe; the notifier on its read end does the work on the main thread, from whatever event loop
// runs then: the pump's, or the nested loop of an alert that is waiting for an answer.
extern "C" void on_quit_signal(int) {
    const int saved = errno;
    const char byte = 1;
    if (g_signal_pipe[1] >= 0) {
        ssize_t ignored = ::write(g_signal_pipe[1], &byte, 1);
        (void)ignored;
    }
    errno = saved;
}

void quit_signal_arrived() {
    char buf[64];
    while (::read(g_signal_pipe[0], buf, sizeof buf) > 0) {
    }
    g_quit = true;
    g_quit_by_signal = true;
    // Nobody is there to answer: open alerts and panels are dismissed so the loop can end.
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    if (g_wait_loop) g_wait_loop->quit();
}

void install_quit_signals() {
    if (g_signal_pipe[0] >= 0) return;
    if (::pipe2(g_signal_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        g_signal_pipe[0] = g_signal_pipe[1] = -1;
        console_line("termination signals cannot be caught");
        return;
    }
    auto* notifier =
        new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] { quit_signal_arrived(); });
    struct sigaction sa {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

} // namespace

RawEvent& current_event() {
    return g_current;
}

bool replay_inactive_click(int window) {
    if (g_inactive_press.kind != kMouseDownEvent || g_inactive_press.window != window) return false;
    g_current = g_inactive_press;
    g_inactive_press = {};
    // The press is handled as it came, with the button held; a release that came meanwhile is
    // seen again at once, as the button's state.
    const bool held = mouse_button_down();
    set_mouse_button_down(true);
    offer_current(true);
    set_mouse_button_down(held);
    return true;
}

void set_event_vector(Vector v) {
    g_event_vector = v;
}
void set_mouse_vector(Vector v) {
    g_mouse_vector = v;
}
void set_menu_vector(Vector v) {
    g_menu_vector = v;
}
void set_dialog_vector(Vector v) {
    g_dialog_vector = v;
}

void deliver_menu_choice(int menu, int item) {
    g_menu = menu;
    g_menu_item = item;
    note_input();
    if (g_menu_vector) g_menu_vector();
}
int chosen_menu() {
    return g_menu;
}
int chosen_menu_item() {
    return g_menu_item;
}

void deliver_dialog_event(int kind, int id) {
    internal::note_dialog_event_delivered(kind);
    g_dialog_kind = kind;
    g_dialog_id = id;
    note_input();
    if (g_dialog_vector) g_dialog_vector();
}
bool has_dialog_vector() {
    return g_dialog_vector != nullptr;
}
int dialog_event_kind() {
    return g_dialog_kind;
}
int dialog_event_id() {
    return g_dialog_id;
}

void install_event_filter() {
    if (g_filter || !QCoreApplication::instance()) return;
    g_filter = new EventFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(g_filter);
    internal::set_window_event_hook(window_hook);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        gui->setQuitOnLastWindowClosed(false); // quitting is the main loop's decision
    install_quit_signals();
}

void pump_events(uint32_t max_ticks) {
    if (!QCoreApplication::instance()) return;
    install_event_filter();
    internal::dialog_events_new_batch();
    g_input_seen = false;
    QCoreApplication::processEvents(QEventLoop::AllEvents); // what is already waiting
    if (!g_input_seen && !g_quit && max_ticks > 0) {
        QEventLoop wait;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer); // a coarse wait may end early: one more wake-up
        QObject::connect(&timer, &QTimer::timeout, &wait, &QEventLoop::quit);
        timer.start(int(max_ticks * 1000 / 60));
        QEventLoop* outer = g_wait_loop;
        g_wait_loop = &wait;
        wait.exec();
        g_wait_loop = outer;
    }
}

void wake_event_pump() {
    note_input();
}

bool quit_requested() {
    return g_quit;
}
bool quit_signalled() {
    return g_quit && g_quit_by_signal;
}
void set_quit_requested(bool on) {
    g_quit = on;
    if (!on) g_quit_by_signal = false;
    if (on && g_wait_loop) g_wait_loop->quit();
}

uint16_t current_modifiers() {
    if (g_test_mods_set) return g_test_mods;
    if (!QCoreApplication::instance()) return 0;
    return modifiers_of(QGuiApplication::queryKeyboardModifiers());
}

bool mouse_position_in(int window, int& h, int& v) {
    if (g_test_mouse) {
        if (window != g_test_mouse_window) return false;
        h = g_test_h;
        v = g_test_v;
        return true;
    }
    QWidget* w = widget_of_window(window);
    if (!w || !w->isVisible()) return false;
    QPoint p = w->mapFromGlobal(QCursor::pos());
    h = p.x();
    v = p.y();
    return true;
}

uint64_t pointer_events() {
    return g_pointer_events;
}

bool window_content_size(int window, int& width, int& height) {
    QWidget* w = widget_of_window(window);
    if (!w) return false;
    width = w->width();
    height = w->height();
    return true;
}

uint16_t virtual_key_code(int qt_key, bool keypad) {
    const auto& m = key_map(keypad);
    auto it = m.find(qt_key);
    if (it != m.end()) return it->second;
    if (keypad) // keys the pad shares with the main keyboard
        return virtual_key_code(qt_key, false);
    return kUnknownKeyCode;
}

uint8_t special_key_char(int qt_key) {
    switch (qt_key) {
    case Qt::Key_Home:
        return kHomeChar;
    case Qt::Key_Enter:
        return kEnterChar;
    case Qt::Key_End:
        return kEndChar;
    case Qt::Key_Help:
    case Qt::Key_Insert:
        return kHelpChar;
    case Qt::Key_Backspace:
        return kBackspaceChar;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kTabChar;
    case Qt::Key_PageUp:
        return kPageUpChar;
    case Qt::Key_PageDown:
        return kPageDownChar;
    case Qt::Key_Return:
        return kReturnChar;
    case Qt::Key_Escape:
        return kEscapeChar;
    case Qt::Key_Left:
        return kLeftArrowChar;
    case Qt::Key_Right:
        return kRightArrowChar;
    case Qt::Key_Up:
        return kUpArrowChar;
    case Qt::Key_Down:
        return kDownArrowChar;
    case Qt::Key_Delete:
        return kDeleteChar;
    default:
        if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F15) return kFunctionKeyChar;
        return 0;
    }
}

void test_inject_key(uint16_t key_code, uint8_t char_code, uint16_t modifiers, bool auto_repeat) {
    bool keypad = false;
    int qt_key = qt_key_of(key_code, keypad);
    QWidget* target = nullptr;
    if (QApplication::instance()) {
        if (QWidget* top = widget_of_window(front_window()))
            target = top->focusWidget() ? top->focusWidget() : top;
        else if (QWidget* active = QApplication::activeWindow()) // the menu bar strip
            target = active->focusWidget() ? active->focusWidget() : active;
    }
    g_last_key = {};
    if (!target || qt_key == 0) {
        // No window to type into: the raw event takes the filter's road without Qt.
        RawEvent e;
        e.kind = auto_repeat ? kAutoKeyEvent : kKeyDownEvent;
        e.char_code = char_code;
        e.key_code = key_code;
        e.modifiers = modifiers;
        e.when = tick_count();
        g_current = e;
        offer_current(false);
        return;
    }
    Qt::KeyboardModifiers m = qt_modifiers_of(modifiers);
    if (keypad) m |= Qt::KeypadModifier;
    QString text;
    if (uint8_t special = special_key_char(qt_key))
        text = QString(QChar(special));
    else if (char_code >= 32 && char_code != kDeleteChar)
        text = QString::fromStdString(macroman_to_utf8(std::string(1, char(char_code))));
    QKeyEvent press(QEvent::KeyPress, qt_key, m, text, auto_repeat);
    QCoreApplication::sendEvent(target, &press);
    g_last_key = {};
    QKeyEvent release(QEvent::KeyRelease, qt_key, m, text, auto_repeat);
    QCoreApplication::sendEvent(target, &release);
}

void test_type_text(const std::string& macroman) {
    for (char c : macroman) {
        auto u = static_cast<unsigned char>(c);
        char32_t code = macroman_to_unicode(u);
        int qt_key = (code >= 'a' && code <= 'z') ? int(code - 'a' + 'A') : int(code);
        uint16_t key_code = virtual_key_code(qt_key, false);
        test_inject_key(key_code, u, 0, false);
    }
}

void test_forget_presses() {
    g_click_count = 0;
    g_last_press_tick = 0;
    g_last_press_pos = QPoint();
}

void test_inject_click(int window, int h, int v, int clicks, bool secondary, uint16_t modifiers) {
    QWidget* w = widget_of_window(window);
    if (!w) {
        RawEvent e;
        e.kind = kMouseDownEvent;
        e.h = static_cast<int16_t>(h);
        e.v = static_cast<int16_t>(v);
        e.window = window;
        e.modifiers = modifiers;
        e.click = secondary ? 1 : static_cast<int16_t>(-std::clamp(clicks, 1, 3));
        e.when = tick_count();
        g_current = e;
        offer_current(true);
        return;
    }
    QWidget* target = w->childAt(h, v);
    if (!target) target = w;
    QPointF local = target->mapFrom(w, QPoint(h, v));
    QPointF global = target->mapToGlobal(local);
    Qt::MouseButton b = secondary ? Qt::RightButton : Qt::LeftButton;
    Qt::KeyboardModifiers m = qt_modifiers_of(modifiers);
    g_click_count = secondary ? 0 : std::clamp(clicks, 1, 3) - 1;
    g_last_press_tick = tick_count();
    g_last_press_pos = QPoint(h, v);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, b, b, m);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, b, Qt::NoButton, m);
    QCoreApplication::sendEvent(target, &release);
}

void test_set_mouse(int window, int h, int v, bool button_down) {
    g_test_mouse = true;
    ++g_pointer_events;
    g_test_mouse_window = window;
    g_test_h = h;
    g_test_v = v;
    set_mouse_button_down(button_down);
}

void test_set_modifiers(uint16_t modifiers) {
    g_test_mods_set = true;
    g_test_mods = modifiers;
}

void test_set_application_active(bool active) {
    if (!QCoreApplication::instance()) return;
    QApplicationStateChangeEvent e(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &e);
}

void test_clear_mouse() {
    g_test_mouse = false;
    ++g_pointer_events;
    g_test_mods_set = false;
    g_test_mods = 0;
}

void keep_windows_painted() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

namespace internal {

uint8_t key_char_code(const QKeyEvent* ke) {
    return char_of_key(ke);
}

uint16_t key_modifier_bits(const QKeyEvent* ke) {
    return modifiers_of(ke->modifiers());
}

} // namespace internal

} // namespace platform
