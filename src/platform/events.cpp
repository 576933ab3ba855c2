// Program events, the user event and the input state (see events.h).
#include "platform/events.h"

#include "platform/event_pump.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <utility>

namespace platform {

namespace {

struct Installed {
    long reference;
    EventTarget target;
    std::vector<EventType> types;
    EventHandler handler;
    void* user_data;
};

std::vector<Installed> g_handlers; // in installation order
long g_next_reference = 1;
std::optional<std::vector<EventType>> g_pending; // the pending event-type list, when created
std::function<int()> g_front_query;              // tests' front document window, else the windows'
uint16_t g_held = 0;                             // keys 48-63 held, bit k - 48
uint16_t g_held_high = 0;                        // keys 112-127 held, bit k - 112
bool g_caps_lock = false;                        // Caps Lock engaged
bool g_mouse_down = false;
std::deque<PointerStep> g_pointer_script; // tests: the steps the next button polls take
bool g_pointer_script_ended = false;      // the last step was taken; the next poll reads up
CursorShape g_cursor = CursorShape::Arrow;
// The scripted pointer's steps taken, and the step whose window is saved as a picture.
int g_pointer_steps_taken = 0;
int g_snapshot_step = 0;
std::string g_snapshot_path;
bool g_snapshot_screen = false; // the snapshot takes the whole screen

// Follows key and button presses of the whole application; never consumes an event.
class InputStateFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat()) break;
            const bool press = event->type() == QEvent::KeyPress;
            int vk = virtual_key_of(key->key());
            if (vk == kVKCapsLock && press) g_caps_lock = !g_caps_lock;
            // A modifier's own event may not count itself among the modifiers; any other key's
            // does, as a click's does.
            if (!is_modifier_key(vk)) follow_modifiers(key->modifiers());
            if (vk == 0) vk = virtual_key_code(key->key(), key->modifiers() & Qt::KeypadModifier);
            if (vk != 0) set_key_held(vk, press);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            follow_modifiers(static_cast<QMouseEvent*>(event)->modifiers());
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                g_mouse_down = event->type() == QEvent::MouseButtonPress;
            break;
        case QEvent::ApplicationDeactivate:
            // Releases while another program is in front are never seen here.
            release_all_keys();
            g_mouse_down = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool is_modifier_key(int vk) {
        return vk == kVKShift || vk == kVKCommand || vk == kVKOption || vk == kVKControl;
    }
    // The release of a modifier can be lost to the program: when the key it is held with opens
    // a sheet, the sheet takes the keyboard and the release never comes (Shift+Ctrl+D left both
    // held, and the next receipt's print saw a key held). A modifier that an input event says
    // is up is up.
    static void follow_modifiers(Qt::KeyboardModifiers held) {
        const std::pair<Qt::KeyboardModifier, std::array<int, 2>> keys[] = {
            {Qt::ShiftModifier, {kVKShift, kVKRightShift}},
            {Qt::ControlModifier, {kVKCommand, kVKRightCommand}},
            {Qt::AltModifier, {kVKOption, kVKRightOption}},
            {Qt::MetaModifier, {kVKControl, kVKRightControl}}};
        for (const auto& [modifier, codes] : keys)
            if (!(held & modifier))
                for (int code : codes)
                    set_key_held(code, false);
    }
    // Command is Ctrl, Option is Alt, Control is Meta.
    static int virtual_key_of(int qt_key) {
        switch (qt_key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return kVKTab;
        case Qt::Key_Space:
            return kVKSpace;
        case Qt::Key_QuoteLeft:
            return kVKGrave;
        case Qt::Key_Backspace:
            return kVKDelete;
        case Qt::Key_Escape:
            return kVKEscape;
        case Qt::Key_Control:
            return kVKCommand;
        case Qt::Key_Shift:
            return kVKShift;
        case Qt::Key_CapsLock:
            return kVKCapsLock;
        case Qt::Key_Alt:
            return kVKOption;
        case Qt::Key_Meta:
            return kVKControl;
        default:
            return 0;
        }
    }
};

bool handles(const Installed& h, const Event& e) {
    return h.target == e.target &&
           std::find(h.types.begin(), h.types.end(), e.type) != h.types.end();
}

} // namespace

long install_event_handler(const EventTarget& target, const std::vector<EventType>& types,
                           EventHandler handler, void* user_data) {
    if (!handler) return 0;
    long ref = g_next_reference++;
    g_handlers.push_back(Installed{ref, target, types, std::move(handler), user_data});
    return ref;
}

void remove_event_handler(long reference) {
    std::erase_if(g_handlers, [&](const Installed& h) { return h.reference == reference; });
}

void remove_target_handlers(const EventTarget& target) {
    std::erase_if(g_handlers, [&](const Installed& h) { return h.target == target; });
}

int dispatch_event(const Event& event) {
    // Copy the handlers that take the event: one may install or remove handlers as it runs.
    std::vector<Installed> takers;
    for (auto it = g_handlers.rbegin(); it != g_handlers.rend(); ++it)
        if (handles(*it, event)) takers.push_back(*it);
    for (auto& h : takers) {
        int status = kEventNotHandledErr;
        try {
            status = h.handler(event, h.user_data);
        } catch (...) {
            status = kEventNotHandledErr; // nothing throws across the layer
        }
        if (status != kEventNotHandledErr) return 0;
    }
    return kEventNotHandledErr;
}

void add_pending_event_type(uint32_t event_class, uint32_t kind) {
    if (!g_pending) g_pending.emplace();
    g_pending->push_back(EventType{event_class, kind});
}

bool take_pending_event_types(std::vector<EventType>& types) {
    types.clear();
    if (!g_pending) return false;
    types = std::move(*g_pending);
    g_pending.reset();
    return true;
}

void set_front_document_window_query(std::function<int()> query) {
    g_front_query = std::move(query);
}

int post_user_event(int kind) {
    int window = g_front_query ? g_front_query() : front_document_window();
    Event e;
    e.type = EventType{kEventClassUser, uint32_t(kind)};
    if (window != 0) {
        e.target = EventTarget{TargetKind::Window, window};
        if (dispatch_event(e) == 0) return 0;
    }
    // Not answered by the window (or no window): on to the application.
    e.target = EventTarget{TargetKind::Application, 0};
    dispatch_event(e);
    return 0;
}

uint16_t held_keys() {
    return g_held;
}

uint16_t held_high_keys() {
    return g_held_high;
}

void set_key_held(int virtual_key, bool down) {
    uint16_t* word = nullptr;
    int first = 0;
    if (virtual_key >= kVKTab && virtual_key <= kVKFunction) {
        word = &g_held;
        first = kVKTab;
    } else if (virtual_key >= kVKFirstHighKey && virtual_key <= kVKLastHighKey) {
        word = &g_held_high;
        first = kVKFirstHighKey;
    } else {
        return;
    }
    uint16_t bit = uint16_t(1u << (virtual_key - first));
    *word = down ? uint16_t(*word | bit) : uint16_t(*word & ~bit);
}

void release_all_keys() {
    g_held = 0;
    g_held_high = 0;
}

bool caps_lock_engaged() {
    return g_caps_lock;
}

void set_caps_lock_engaged(bool on) {
    g_caps_lock = on;
}

bool mouse_button_down() {
    if (!g_pointer_script.empty()) {
        const PointerStep step = g_pointer_script.front();
        g_pointer_script.pop_front();
        test_set_mouse(step.window, step.h, step.v, step.down);
        ++g_pointer_steps_taken;
        if (g_pointer_steps_taken == g_snapshot_step && !g_snapshot_path.empty()) {
            if (g_snapshot_screen)
                test_save_screen_png(g_snapshot_path);
            else
                test_save_window_png(step.window, g_snapshot_path);
        }
        if (g_pointer_script.empty()) g_pointer_script_ended = true;
        return step.down;
    }
    if (g_pointer_script_ended) { // the script ran out: the button is up
        g_pointer_script_ended = false;
        g_mouse_down = false;
    }
    return g_mouse_down;
}

void test_script_pointer(const std::vector<PointerStep>& steps) {
    g_pointer_script.assign(steps.begin(), steps.end());
    g_pointer_script_ended = false;
    g_pointer_steps_taken = 0;
    g_snapshot_step = 0;
    g_snapshot_path.clear();
}

void test_snapshot_at_pointer_step(int step, const std::string& path) {
    g_snapshot_step = step;
    g_snapshot_path = path;
    g_snapshot_screen = false;
}

void test_snapshot_screen_at_pointer_step(int step, const std::string& path) {
    test_snapshot_at_pointer_step(step, path);
    g_snapshot_screen = true;
}

int test_pointer_steps_left() {
    return int(g_pointer_script.size());
}

void set_mouse_button_down(bool down) {
    g_mouse_down = down;
}

void poll_input() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

// The program's own cursor pictures: 16 x 16, black strokes with a white halo so they show on
// any cell. `hot` is the point that counts.
QCursor own_cursor(CursorShape shape) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    auto stroke = [&](auto draw) {
        g.setPen(QPen(Qt::white, 3));
        draw();
        g.setPen(QPen(Qt::black, 1));
        draw();
    };
    switch (shape) {
    case CursorShape::MoveCell: // a cross of four arrows
        stroke([&] {
            g.drawLine(8, 1, 8, 14);
            g.drawLine(1, 8, 14, 8);
            g.drawLine(8, 1, 5, 4);
            g.drawLine(8, 1, 11, 4);
            g.drawLine(8, 14, 5, 11);
            g.drawLine(8, 14, 11, 11);
        });
        g.end();
        return QCursor(pm, 8, 8);
    case CursorShape::CornerResize: // a diagonal double arrow
        stroke([&] {
            g.drawLine(2, 2, 13, 13);
            g.drawLine(2, 2, 2, 7);
            g.drawLine(2, 2, 7, 2);
            g.drawLine(13, 13, 13, 8);
            g.drawLine(13, 13, 8, 13);
        });
        g.end();
        return QCursor(pm, 8, 8);
    case CursorShape::TopEdge: // a bar with an arrow up
    case CursorShape::BottomEdge: {
        const bool top = shape == CursorShape::TopEdge;
        const int bar = top ? 3 : 12, tip = top ? 0 : 15, back = top ? 4 : 11;
        stroke([&] {
            g.drawLine(2, bar, 13, bar);
            g.drawLine(8, top ? 14 : 1, 8, tip);
            g.drawLine(8, tip, 5, back);
            g.drawLine(8, tip, 11, back);
        });
        g.end();
        return QCursor(pm, 8, bar);
    }
    default:
        g.end();
        return QCursor(Qt::ArrowCursor);
    }
}

} // namespace

void set_cursor(CursorShape shape) {
    if (shape == g_cursor) return;
    g_cursor = shape;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    switch (shape) {
    case CursorShape::Arrow:
        break;
    case CursorShape::IBeam:
        QGuiApplication::setOverrideCursor(QCursor(Qt::IBeamCursor));
        break;
    case CursorShape::PointingHand:
        QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        break;
    case CursorShape::OpenHand:
        QGuiApplication::setOverrideCursor(QCursor(Qt::OpenHandCursor));
        break;
    case CursorShape::ResizeLeftRight:
        QGuiApplication::setOverrideCursor(QCursor(Qt::SizeHorCursor));
        break;
    default:
        QGuiApplication::setOverrideCursor(own_cursor(shape));
        break;
    }
}

CursorShape current_cursor() {
    return g_cursor;
}

void install_input_state_filter() {
    static bool installed = false;
    auto* app = QCoreApplication::instance();
    if (installed || !app) return;
    app->installEventFilter(new InputStateFilter(app));
    installed = true;
}

} // namespace platform
