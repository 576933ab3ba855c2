// Numbered windows over Qt widgets.
//
// Each window is one top-level widget that shows its backing image (the port) and holds the
// window's controls as children at port coordinates. The front-to-back order is kept here (not
// asked of the desktop), so the front window is the same answer headless and on any desktop:
//  - a new window goes in front of all others, hidden;
//  - select_window moves a window to the front and shows it;
//  - palettes, notices and backdrops are in the order but are never "the front window".
// Where the desktop does not blend windows (an X server without a compositing manager), a notice
// takes a picture of what lies behind it when shown and draws its port over that itself, at its
// opacity: its clear corners and its fading never show black. A dimmer does the same, and keeps
// the program's own windows behind it current in that picture (the selling window goes on
// changing behind Add to Order): without it, it would hide them under an opaque colour. Other
// windows stay opaque there.
#include "platform/windows.h"

#include "platform/dialog_events.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/menus_qt.h"
#include "platform/testing_gui.h"
#include "platform/window_internal.h"
#include "platform/x11_desktop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace platform {

using namespace internal;

namespace {

class PortWidget;

// Window and mouse-tracking events the window's handlers may answer ('wind' and 'mous' kinds).
constexpr uint32_t kEventClassMouse = 0x6D6F7573; // 'mous'
constexpr uint32_t kActivatedKind = 5;
constexpr uint32_t kBoundsChangedKind = 27;
constexpr uint32_t kMouseEnteredKind = 8;
constexpr uint32_t kMouseExitedKind = 9;

Rect window_bounds_of(int number);

// Offers the event to the handlers installed on the window; nobody need answer.
void post_window_event(int number, uint32_t event_class, uint32_t kind) {
    Event e;
    e.type = {event_class, kind};
    e.target = {TargetKind::Window, number};
    e.bounds = window_bounds_of(number);
    dispatch_event(e);
}

struct WindowRec {
    WindowKind kind = WindowKind::Document;
    QPointer<PortWidget> widget;
    QImage image;                 // the port
    RGBColor background = kWhite; // erase colour of new port area
    double opacity = 1.0;
    std::string title;          // Mac Roman
    int parent = 0;             // a sheet's window
    bool transparent = false;   // new port area is transparent (notices without a background)
    bool blends_itself = false; // the desktop does not blend windows (a notice does it itself)
    QPixmap behind;             // what lay behind a notice or dimmer that blends itself when shown
    QPixmap behind_now;         // a dimmer's picture with the program's windows behind it redrawn
    uint64_t stacked = 0;       // when it last went above the program's other windows
    std::vector<QRect> asked;   // geometries the program gave it lately (not the user's doing)
    bool size_changing = false; // a size change is being reported (its move belongs to it)
    bool shown = false;         // a dimmer the program shows (hidden while in the background)
    QRegion drawn;              // what was drawn since the last flush, when it was not all
    bool drawn_all = false;     // all of the port was drawn since the last flush
};

std::map<int, WindowRec> g_windows;                      // window number -> window
std::vector<int> g_order;                                // window numbers, front first
std::function<void(int)> g_close_handler;                // the shell's answer to a close box
WindowEventHook g_event_hook;                            // the event service's input filter
std::vector<std::function<void(int)>> g_close_listeners; // per-window services
int g_screen_w = 0, g_screen_h = 0; // tests fix the screen size; 0 = the real screen
bool g_in_background = false;       // the program is not the active application
int g_front_requests = 0;           // times the program asked to come to the front
uint64_t g_stack_clock = 0;         // counts the windows' moves to the top (WindowRec::stacked)
bool g_dimmer_redraw_due = false;   // a dimmer's picture is to be made again

void note_on_top(WindowRec& w) {
    w.stacked = ++g_stack_clock;
}

bool blends_kind(WindowKind kind) {
    return kind == WindowKind::Notice || kind == WindowKind::Dimmer;
}

void redraw_dimmers_later();

class PortWidget : public QWidget {
public:
    PortWidget(int number, Qt::WindowFlags flags, QWidget* parent, bool translucent)
        : QWidget(parent, flags), number_(number) {
        // Moves over the content wake the main loop, which handles the hover once they stop.
        setMouseTracking(true);
        // A notice shows only what was drawn: its port starts transparent (rounded panels), and
        // where the desktop blends windows the clear parts show through.
        if (translucent)
            setAttribute(Qt::WA_TranslucentBackground);
        else
            setAttribute(Qt::WA_OpaquePaintEvent);
    }
    int number() const { return number_; }

protected:
    void paintEvent(QPaintEvent* e) override {
        auto it = g_windows.find(number_);
        if (it == g_windows.end()) return;
        WindowRec& w = it->second;
        w.drawn -= e->region(); // shown now
        if ((QRegion(rect()) - e->region()).isEmpty()) w.drawn_all = false;
        QPainter g(this);
        if (!w.behind.isNull()) {
            g.drawPixmap(rect(), w.behind_now.isNull() ? w.behind : w.behind_now);
            g.setOpacity(w.opacity);
            g.drawImage(0, 0, w.image);
            return;
        }
        g.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : e->region()) // a limited redraw sends only what it changed
            g.drawImage(r.topLeft(), w.image, r);
    }
    void resizeEvent(QResizeEvent* e) override {
        grow_port();
        follow_window_size(number_);
        if (!isVisible()) return;
        post_window_event(number_, kEventClassWindow, kBoundsChangedKind);
        auto it = g_windows.find(number_);
        if (it == g_windows.end() || e->size() == e->oldSize() || programs_own_geometry()) return;
        // A resize from the left or top edge, or a zoom, moves the window too: that move is part
        // of the size change, whichever of the two Qt reports first.
        it->second.size_changing = true;
        int n = number_;
        QTimer::singleShot(0, [n] {
            if (auto at = g_windows.find(n); at != g_windows.end())
                at->second.size_changing = false;
        });
        post_dialog_event(kDialogResized, number_);
    }
    void moveEvent(QMoveEvent*) override {
        if (!isVisible()) return;
        post_window_event(number_, kEventClassWindow, kBoundsChangedKind);
        auto it = g_windows.find(number_);
        if (it == g_windows.end() || it->second.size_changing || programs_own_geometry()) return;
        int n = number_;
        QTimer::singleShot(0, [n] {
            auto at = g_windows.find(n);
            if (at != g_windows.end() && !at->second.size_changing)
                post_dialog_event(kDialogFramePhase, kFrameMoved);
        });
    }
    void closeEvent(QCloseEvent* e) override {
        // The window goes only through close_window; a close box asks the shell first.
        e->ignore();
        int n = number_;
        QTimer::singleShot(0, [n] {
            if (!window_exists(n) || close_box_clicked(n)) return;
            if (g_close_handler)
                g_close_handler(n);
            else
                close_window(n);
        });
    }
    bool event(QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            if (g_event_hook && g_event_hook(number_, e)) return true;
            break;
        case QEvent::WindowActivate:
            // A click that activates a window brings it to the front of our order too.
            if (windowType() != Qt::ToolTip && !testAttribute(Qt::WA_ShowWithoutActivating)) {
                auto at = std::find(g_order.begin(), g_order.end(), number_);
                if (at != g_order.end()) {
                    g_order.erase(at);
                    g_order.insert(g_order.begin(), number_);
                }
                post_window_event(number_, kEventClassWindow, kActivatedKind);
                post_window_event(number_, kEventClassWindow, kEventWindowFocusAcquired);
                post_dialog_event(kDialogWindowActivation, number_);
            }
            break;
        case QEvent::WindowDeactivate:
            if (windowType() != Qt::ToolTip && !testAttribute(Qt::WA_ShowWithoutActivating)) {
                post_window_event(number_, kEventClassWindow, kEventWindowFocusRelinquished);
                post_dialog_event(kDialogWindowActivation, -number_);
            }
            break;
        case QEvent::Show:
            // Sent before the window is mapped: the screen still shows what lies behind it.
            if (auto it = g_windows.find(number_); it != g_windows.end()) note_on_top(it->second);
            take_picture_behind();
            redraw_dimmers_later();
            if (windowType() != Qt::ToolTip) post_dialog_event(kDialogDrawContent, number_);
            break;
        case QEvent::WindowStateChange: {
            auto* change = static_cast<QWindowStateChangeEvent*>(e);
            if ((change->oldState() ^ windowState()) & Qt::WindowMaximized)
                post_dialog_event(kDialogZoomed, number_);
            break;
        }
        case QEvent::ToolBarChange:
            post_dialog_event(kDialogToolbarButton, number_);
            break;
        case QEvent::Enter:
            post_window_event(number_, kEventClassMouse, kMouseEnteredKind);
            post_dialog_event(kDialogTrackingArea, number_);
            break;
        case QEvent::Leave:
            post_window_event(number_, kEventClassMouse, kMouseExitedKind);
            post_dialog_event(kDialogTrackingArea, number_);
            break;
        default:
            break;
        }
        return QWidget::event(e);
    }

private:
    void grow_port();
    void take_picture_behind();
    // True when the window stands where the program itself lately put it; older requests are
    // forgotten once a later one is reached. The desktop may add its frame around the place asked
    // for, so either corner counts; the size is exact.
    bool programs_own_geometry() const {
        auto it = g_windows.find(number_);
        if (it == g_windows.end()) return false;
        std::vector<QRect>& asked = it->second.asked;
        auto at = std::find_if(asked.begin(), asked.end(), [this](const QRect& r) {
            return r.size() == size() &&
                   (r.topLeft() == pos() || r.topLeft() == geometry().topLeft());
        });
        if (at == asked.end()) return false;
        asked.erase(asked.begin(), at);
        return true;
    }
    int number_;
};

void PortWidget::grow_port() {
    auto it = g_windows.find(number_);
    if (it == g_windows.end()) return;
    WindowRec& w = it->second;
    QSize size = this->size().expandedTo(QSize(1, 1));
    if (w.image.size() == size) return;
    port_device_changing(number_);
    QImage grown(size, QImage::Format_ARGB32_Premultiplied);
    grown.fill(w.transparent ? QColor(Qt::transparent) : to_qcolor(w.background));
    if (!w.image.isNull()) {
        QPainter g(&grown);
        g.drawImage(0, 0, w.image);
    }
    w.image = std::move(grown);
    attach_window_port(number_, &w.image);
}

void PortWidget::take_picture_behind() {
    auto it = g_windows.find(number_);
    if (it == g_windows.end()) return;
    WindowRec& w = it->second;
    w.behind = QPixmap();
    w.behind_now = QPixmap();
    if (!w.blends_itself || !blends_kind(w.kind)) return;
    QRect g = geometry();
    if (QScreen* s = screen()) w.behind = s->grabWindow(0, g.x(), g.y(), g.width(), g.height());
    if (w.behind.isNull()) { // nothing to be had: the background colour, never black
        w.behind = QPixmap(g.size().expandedTo(QSize(1, 1)));
        w.behind.fill(to_qcolor(w.background));
    }
}

// Geometries the program asks for, so their reports are not taken for the user's doing. The
// desktop may confirm them late or skip some; a few are remembered.
void note_asked(WindowRec& w, const QRect& geometry) {
    constexpr size_t kRemembered = 8;
    if (w.asked.size() >= kRemembered) w.asked.erase(w.asked.begin());
    w.asked.push_back(geometry);
}

WindowRec* find(int number) {
    auto it = g_windows.find(number);
    return it == g_windows.end() || !it->second.widget ? nullptr : &it->second;
}

// A dimmer that blends itself shows what lay behind it when it was shown with the program's own
// windows behind it drawn again over that as they are now, back to front (the desktop's own
// backdrop first: it stays at the bottom).
void redraw_dimmer(WindowRec& dimmer) {
    if (dimmer.behind.isNull() || !dimmer.widget || !dimmer.widget->isVisible()) return;
    std::vector<const WindowRec*> below;
    for (const auto& [n, rec] : g_windows)
        if (&rec != &dimmer && rec.widget && rec.widget->isVisible() &&
            rec.stacked < dimmer.stacked && !blends_kind(rec.kind) &&
            !(rec.widget->windowFlags() & Qt::WindowStaysOnTopHint))
            below.push_back(&rec);
    std::sort(below.begin(), below.end(), [](const WindowRec* a, const WindowRec* b) {
        return std::pair(a->kind != WindowKind::Backdrop, a->stacked) <
               std::pair(b->kind != WindowKind::Backdrop, b->stacked);
    });
    QPixmap picture = dimmer.behind;
    QPainter g(&picture);
    const QPoint origin = dimmer.widget->mapToGlobal(QPoint(0, 0));
    for (const WindowRec* rec : below)
        g.drawPixmap(rec->widget->mapToGlobal(QPoint(0, 0)) - origin, rec->widget->grab());
    g.end();
    dimmer.behind_now = std::move(picture);
    dimmer.widget->update();
}

// Once the events in hand are done (a window's changes come in bursts).
void redraw_dimmers_later() {
    if (g_dimmer_redraw_due) return;
    const bool any = std::any_of(g_windows.begin(), g_windows.end(), [](const auto& entry) {
        return entry.second.kind == WindowKind::Dimmer && !entry.second.behind.isNull();
    });
    if (!any) return;
    g_dimmer_redraw_due = true;
    QTimer::singleShot(0, [] {
        g_dimmer_redraw_due = false;
        for (auto& [n, rec] : g_windows)
            if (rec.kind == WindowKind::Dimmer) redraw_dimmer(rec);
    });
}

Rect window_bounds_of(int number) {
    WindowRec* w = find(number);
    return w ? from_qrect(w->widget->geometry()) : Rect{};
}

// The first row below the program's menu bar strip (0 while it is not shown).
int below_menu_bar() {
    QWidget* bar = menu_bar_window();
    return bar ? bar->geometry().bottom() + 1 : 0;
}

// Windows of these kinds are kept below the menu bar strip, so that it is never covered: the
// menus stay in reach whatever the program opens.
bool kept_below_bar(WindowKind kind) {
    switch (kind) {
    case WindowKind::Backdrop:
    case WindowKind::Dimmer:
    case WindowKind::Notice:
    case WindowKind::Sheet:
        return false;
    default:
        return true;
    }
}

int top_below_bar(WindowKind kind, int top) {
    if (!kept_below_bar(kind) || !menu_bar_window()) return top;
    return std::max<int>(top, screen_available_bounds().top);
}

Qt::WindowFlags flags_for(WindowKind kind) {
    switch (kind) {
    case WindowKind::Dialog:
        return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case WindowKind::MovableModal:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case WindowKind::FloatingPalette:
        return Qt::Tool | Qt::WindowStaysOnTopHint;
    case WindowKind::Notice:
        return Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
               Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;
    case WindowKind::Backdrop:
        return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
               Qt::WindowDoesNotAcceptFocus;
    case WindowKind::Sheet:
        return Qt::Sheet | Qt::FramelessWindowHint;
    case WindowKind::Dimmer:
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    case WindowKind::Frameless:
        return Qt::Window | Qt::FramelessWindowHint;
    case WindowKind::KeyPalette:
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
               Qt::WindowDoesNotAcceptFocus;
    case WindowKind::StripPalette:
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    case WindowKind::Document:
    default:
        return Qt::Window;
    }
}

// Windows that float above the rest (the floating toolbar, palettes, notices, the menu bar
// strip) are raised again over a window just brought forward: without a window manager the X
// server stacks the newest raised window on top whatever its hints, and it would cover them (a
// notice beside a window that reaches the screen's bottom would be covered whole).
void raise_floating_windows() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return; // cannot raise
    for (auto& [n, rec] : g_windows)
        if (rec.widget && rec.widget->isVisible() &&
            (rec.widget->windowFlags() & Qt::WindowStaysOnTopHint)) {
            rec.widget->raise();
            note_on_top(rec);
        }
    if (QWidget* bar = menu_bar_window()) bar->raise();
}

// Dimmers hide while the program is in the background and come back with it.
void dimmers_follow_application(bool active) {
    g_in_background = !active;
    for (auto& [n, rec] : g_windows) {
        if (rec.kind != WindowKind::Dimmer || !rec.widget || !rec.shown) continue;
        if (!active) {
            rec.widget->hide();
            continue;
        }
        // It comes back where it stood: the windows that were in front of it (the dialog it dims
        // the rest for) stay in front, in their order.
        std::vector<WindowRec*> front;
        for (auto& [m, other] : g_windows)
            if (other.stacked > rec.stacked && other.widget && other.widget->isVisible())
                front.push_back(&other);
        std::sort(front.begin(), front.end(),
                  [](const WindowRec* a, const WindowRec* b) { return a->stacked < b->stacked; });
        rec.widget->show();
        const bool can_raise = QGuiApplication::platformName() != QLatin1String("offscreen");
        for (WindowRec* other : front) {
            if (can_raise) other->widget->raise();
            note_on_top(*other);
        }
    }
    if (active) raise_floating_windows();
}

// The application's state changes reach it as events (also those a test sends).
class ApplicationStateWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == qApp && e->type() == QEvent::ApplicationStateChange) {
            auto* change = static_cast<QApplicationStateChangeEvent*>(e);
            dimmers_follow_application(change->applicationState() == Qt::ApplicationActive);
        }
        return false;
    }
};

// The drag strip of a StripPalette: a grip along the left side that moves its window.
class DragStrip : public QWidget {
public:
    explicit DragStrip(QWidget* parent) : QWidget(parent) {
        setCursor(Qt::SizeAllCursor);
        setGeometry(0, 0, kDragStripWidth, parent->height());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), QColor(200, 200, 200));
        g.setPen(QColor(140, 140, 140));
        for (int y = 6; y < height() - 4; y += 4)
            g.drawLine(3, y, width() - 4, y);
    }
    void mousePressEvent(QMouseEvent* e) override {
        grab_ = e->globalPosition().toPoint() - window()->pos();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton) window()->move(e->globalPosition().toPoint() - grab_);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)
            setGeometry(0, 0, kDragStripWidth, parentWidget() ? parentWidget()->height() : 0);
        return QWidget::event(e);
    }

private:
    QPoint grab_;
};

// Keeps the strip as tall as its window.
class StripFollower : public QObject {
public:
    StripFollower(QWidget* window, QWidget* strip) : QObject(window), strip_(strip) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize && strip_) {
            strip_->setGeometry(0, 0, kDragStripWidth, strip_->parentWidget()->height());
            strip_->raise();
        }
        return false;
    }

private:
    QPointer<QWidget> strip_;
};

void add_drag_strip(QWidget* window) {
    auto* strip = new DragStrip(window);
    window->installEventFilter(new StripFollower(window, strip));
    strip->show();
}

void watch_application_state() {
    static ApplicationStateWatch* watch = nullptr;
    if (watch || !qApp) return;
    watch = new ApplicationStateWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

// As on the desktop, a window under an application-modal one takes no input.
bool blocked_by_modal(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->windowModality() == Qt::ApplicationModal && widget &&
           widget->window() != modal;
}

bool counts_as_front(WindowKind kind) {
    return kind == WindowKind::Document || kind == WindowKind::Frameless ||
           kind == WindowKind::Dialog || kind == WindowKind::Sheet ||
           kind == WindowKind::MovableModal;
}

} // namespace

// --- internal ------------------------------------------------------------------------------------

namespace internal {

QWidget* window_widget(int number) {
    WindowRec* w = find(number);
    return w ? w->widget.data() : nullptr;
}

QWidget* window_content(int number) {
    return window_widget(number);
}

int window_of_widget(const QWidget* widget) {
    for (const QWidget* at = widget; at; at = at->parentWidget())
        if (auto* pw = dynamic_cast<const PortWidget*>(at)) return pw->number();
    return 0;
}

void set_window_event_hook(WindowEventHook hook) {
    g_event_hook = std::move(hook);
}

void add_window_close_listener(std::function<void(int)> listener) {
    g_close_listeners.push_back(std::move(listener));
}

} // namespace internal

// --- windows -------------------------------------------------------------------------------------

int create_window(int number, WindowKind kind, const Rect& bounds, const std::string& title,
                  int parent) {
    if (find(number)) return kWindowExists;
    QWidget* parent_widget = nullptr;
    if (kind == WindowKind::Sheet) {
        WindowRec* p = find(parent);
        if (!p) return kNoSuchWindow;
        parent_widget = p->widget;
    }
    WindowRec& w = g_windows[number];
    w = WindowRec{};
    w.kind = kind;
    w.title = title;
    w.parent = kind == WindowKind::Sheet ? parent : 0;
    w.blends_itself = !desktop_composites();
    bool clear_port = kind == WindowKind::Notice; // a notice shows only what was drawn
    bool translucent = clear_port && !w.blends_itself;
    auto* widget = new PortWidget(number, flags_for(kind), parent_widget, translucent);
    if (!widget) {
        g_windows.erase(number);
        return kWindowFailed;
    }
    w.widget = widget;
    widget->setWindowTitle(to_qstring(title));
    if (kind == WindowKind::Notice) {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    if (kind == WindowKind::Backdrop || kind == WindowKind::FloatingPalette ||
        kind == WindowKind::Dimmer || kind == WindowKind::KeyPalette ||
        kind == WindowKind::StripPalette)
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
    if (kind == WindowKind::KeyPalette) widget->setFocusPolicy(Qt::NoFocus);
    if (kind == WindowKind::StripPalette) add_drag_strip(widget);
    if (kind == WindowKind::Dimmer) watch_application_state();
    if (kind == WindowKind::Sheet) widget->setWindowModality(Qt::WindowModal);
    if (kind == WindowKind::MovableModal) widget->setWindowModality(Qt::ApplicationModal);
    Rect b = bounds;
    if (kind == WindowKind::Sheet) {
        // A sheet hangs from the top of its parent, centred.
        Rect pb = window_bounds(parent);
        int left = pb.left + (pb.width() - b.width()) / 2;
        b = make_rect(pb.top, left, pb.top + b.height(), left + b.width());
    }
    const int top = top_below_bar(kind, b.top);
    widget->setGeometry(b.left, top, std::max(1, b.width()), std::max(1, b.height()));
    note_asked(w, widget->geometry());
    w.image = QImage(widget->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    w.transparent = clear_port;
    w.image.fill(clear_port ? QColor(Qt::transparent) : QColor(Qt::white));
    attach_window_port(number, &w.image);
    set_port_changed_callback(number, [number](const QRegion* area) {
        WindowRec* rec = find(number);
        if (!rec) return;
        if (rec->kind != WindowKind::Dimmer) redraw_dimmers_later();
        if (!area) {
            rec->drawn_all = true;
            rec->widget->update();
        } else {
            rec->drawn += *area;
            rec->widget->update(*area);
        }
    });
    g_order.erase(std::remove(g_order.begin(), g_order.end(), number), g_order.end());
    g_order.insert(g_order.begin(), number);
    static bool query_registered = false;
    if (!query_registered) {
        // The user events of the program go to the front document window.
        set_front_document_window_query(front_document_window);
        query_registered = true;
    }
    return 0;
}

bool window_exists(int number) {
    return find(number) != nullptr;
}

WindowKind window_kind(int number) {
    WindowRec* w = find(number);
    return w ? w->kind : WindowKind::Document;
}

void close_window(int number) {
    auto it = g_windows.find(number);
    if (it == g_windows.end()) return;
    for (const auto& listener : g_close_listeners)
        listener(number);
    // Sheets hanging from this window go with it.
    std::vector<int> sheets;
    for (const auto& [n, rec] : g_windows)
        if (rec.parent == number) sheets.push_back(n);
    for (int n : sheets)
        close_window(n);
    it = g_windows.find(number);
    if (it == g_windows.end()) return;
    QPointer<PortWidget> widget = it->second.widget;
    unregister_port(number);
    g_windows.erase(it);
    // A window made later under the same number starts without the handlers of this one.
    remove_target_handlers({TargetKind::Window, number});
    g_order.erase(std::remove(g_order.begin(), g_order.end(), number), g_order.end());
    if (widget) {
        widget->hide();
        delete widget.data();
    }
    redraw_dimmers_later();
}

void show_window(int number) {
    WindowRec* w = find(number);
    if (!w) return;
    if (w->kind == WindowKind::Dimmer) {
        w->shown = true;
        if (!g_in_background) {
            w->widget->show();
            if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->widget->raise();
            note_on_top(*w);
        }
        return;
    }
    w->widget->show();
    if (!(w->widget->windowFlags() & Qt::WindowStaysOnTopHint)) raise_floating_windows();
}

void hide_window(int number) {
    if (WindowRec* w = find(number)) {
        w->shown = false;
        w->widget->hide();
        redraw_dimmers_later();
    }
}

bool window_visible(int number) {
    WindowRec* w = find(number);
    return w && w->widget->isVisible();
}

void select_window(int number) {
    WindowRec* w = find(number);
    if (!w) return;
    g_order.erase(std::remove(g_order.begin(), g_order.end(), number), g_order.end());
    g_order.insert(g_order.begin(), number);
    if (w->kind == WindowKind::Dimmer) {
        show_window(number);
        return;
    }
    w->widget->show();
    if (w->kind == WindowKind::Backdrop || w->kind == WindowKind::Notice) return;
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) // it cannot raise
        w->widget->raise();
    note_on_top(*w);
    redraw_dimmers_later();
    if (!(w->widget->windowFlags() & Qt::WindowStaysOnTopHint)) raise_floating_windows();
    w->widget->activateWindow();
}

Rect window_bounds(int number) {
    WindowRec* w = find(number);
    return w ? from_qrect(w->widget->geometry()) : Rect{};
}

Rect window_port_rect(int number) {
    WindowRec* w = find(number);
    return w ? make_rect(0, 0, w->image.height(), w->image.width()) : Rect{};
}

void move_window(int number, int left, int top) {
    if (WindowRec* w = find(number)) {
        top = top_below_bar(w->kind, top);
        note_asked(*w, QRect(QPoint(left, top), w->widget->size()));
        w->widget->move(left, top);
        redraw_dimmers_later();
    }
}

void size_window(int number, int width, int height) {
    if (WindowRec* w = find(number)) {
        note_asked(*w, QRect(w->widget->pos(), QSize(std::max(1, width), std::max(1, height))));
        w->widget->resize(std::max(1, width), std::max(1, height));
        // Hidden widgets get no resize event until shown; the port follows at once.
        QResizeEvent e(w->widget->size(), w->image.size());
        QApplication::sendEvent(w->widget, &e);
    }
}

void set_window_bounds(int number, const Rect& b) {
    move_window(number, b.left, b.top);
    size_window(number, b.width(), b.height());
}

void set_window_title(int number, const std::string& title) {
    if (WindowRec* w = find(number)) {
        w->title = title;
        w->widget->setWindowTitle(to_qstring(title));
    }
}

std::string window_title(int number) {
    WindowRec* w = find(number);
    return w ? w->title : std::string();
}

void set_window_opacity(int number, double alpha) {
    if (WindowRec* w = find(number)) {
        w->opacity = std::clamp(alpha, 0.0, 1.0);
        if (w->blends_itself && blends_kind(w->kind)) // it draws its opacity itself
            w->widget->update();
        else if (QGuiApplication::platformName() != QLatin1String("offscreen")) // no opacity there
            w->widget->setWindowOpacity(w->opacity);
    }
}

double window_opacity(int number) {
    WindowRec* w = find(number);
    return w ? w->opacity : 0.0;
}

void set_window_background(int number, const RGBColor& color) {
    if (WindowRec* w = find(number)) {
        w->background = color;
        w->transparent = false;
        w->image.fill(to_qcolor(color));
        w->widget->update();
    }
}

int front_window() {
    for (int n : g_order) {
        WindowRec* w = find(n);
        if (w && counts_as_front(w->kind) && w->widget->isVisible()) return n;
    }
    return 0;
}

int front_document_window() {
    for (int n : g_order) {
        WindowRec* w = find(n);
        if (w && (w->kind == WindowKind::Document || w->kind == WindowKind::Frameless) &&
            w->widget->isVisible())
            return n;
    }
    return 0;
}

std::vector<int> window_order() {
    return g_order;
}

void bring_all_windows_forward() {
    ++g_front_requests;
    for (auto it = g_order.rbegin(); it != g_order.rend(); ++it) {
        WindowRec* w = find(*it);
        if (w && w->widget->isVisible() && w->kind != WindowKind::Backdrop &&
            QGuiApplication::platformName() != QLatin1String("offscreen"))
            w->widget->raise();
    }
    raise_floating_windows();
    int front = front_window();
    if (WindowRec* w = find(front)) w->widget->activateWindow();
}

int test_front_requests() {
    return g_front_requests;
}

void flush_window(int number) {
    WindowRec* w = find(number);
    if (!w) return;
    if (w->drawn_all || w->drawn.isEmpty())
        w->widget->repaint();
    else
        w->widget->repaint(w->drawn);
    w->drawn_all = false;
    w->drawn = QRegion();
}

Rect screen_bounds() {
    if (g_screen_w > 0) return make_rect(0, 0, g_screen_h, g_screen_w);
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? from_qrect(s->geometry()) : make_rect(0, 0, 768, 1024);
}

Rect screen_available_bounds() {
    if (g_screen_w > 0) return make_rect(22, 0, g_screen_h, g_screen_w); // below a menu bar
    QScreen* s = QGuiApplication::primaryScreen();
    Rect r = s ? from_qrect(s->availableGeometry()) : make_rect(22, 0, 768, 1024);
    // Without a desktop that keeps room for it, the program's own bar strip takes the top rows.
    r.top = int16_t(std::max<int>(r.top, below_menu_bar()));
    return r;
}

void set_window_close_handler(std::function<void(int)> handler) {
    g_close_handler = std::move(handler);
}

void on_window_closed(std::function<void(int)> listener) {
    internal::add_window_close_listener(std::move(listener));
}

// --- test hooks ----------------------------------------------------------------------------------

void test_set_screen_size(int width, int height) {
    g_screen_w = width;
    g_screen_h = height;
}

bool test_save_window_png(int window, const std::string& path) {
    WindowRec* w = find(window);
    if (!w) return false;
    return w->widget->grab().toImage().save(QString::fromStdString(path), "PNG");
}

bool test_shown_pixel(int window, int h, int v, RGBColor& out) {
    WindowRec* w = find(window);
    if (!w || h < 0 || v < 0 || h >= w->widget->width() || v >= w->widget->height()) return false;
    QImage shown = w->widget->grab(QRect(h, v, 1, 1)).toImage();
    if (shown.isNull()) return false;
    out = from_qcolor(shown.pixelColor(0, 0));
    return true;
}

void test_pump_events(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents();
    } while (t.elapsed() < ms);
}

void test_click(int window, int h, int v) {
    WindowRec* w = find(window);
    if (!w || blocked_by_modal(w->widget)) return;
    QWidget* target = w->widget->childAt(h, v);
    if (!target) target = w->widget;
    QPoint local = target->mapFrom(w->widget, QPoint(h, v));
    QPointF global = target->mapToGlobal(QPointF(local));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    test_pump_events();
}

namespace {

QPointer<QWidget> g_grabbed; // the widget a test_mouse_down pressed, until test_mouse_up

void send_to_grabbed(QEvent::Type type, int window, int h, int v, Qt::MouseButtons held) {
    WindowRec* w = find(window);
    if (!w || !g_grabbed) return;
    QPoint local = g_grabbed->mapFrom(w->widget, QPoint(h, v));
    QMouseEvent e(type, QPointF(local), g_grabbed->mapToGlobal(QPointF(local)), Qt::LeftButton,
                  held, Qt::NoModifier);
    QApplication::sendEvent(g_grabbed, &e);
    test_pump_events();
}

} // namespace

void test_mouse_down(int window, int h, int v) {
    WindowRec* w = find(window);
    if (!w) return;
    g_grabbed = w->widget->childAt(h, v);
    if (!g_grabbed) g_grabbed = w->widget;
    send_to_grabbed(QEvent::MouseButtonPress, window, h, v, Qt::LeftButton);
}

void test_mouse_drag(int window, int h, int v) {
    send_to_grabbed(QEvent::MouseMove, window, h, v, Qt::LeftButton);
}

void test_mouse_up(int window, int h, int v) {
    send_to_grabbed(QEvent::MouseButtonRelease, window, h, v, Qt::NoButton);
    g_grabbed = nullptr;
}

namespace {

QPointer<QWidget> g_under_pointer; // the innermost widget the injected pointer is over

bool within(const QWidget* ancestor, const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

} // namespace

void test_move_pointer(int window, int h, int v) {
    QWidget* now = nullptr;
    if (WindowRec* w = find(window)) {
        now = w->widget->childAt(h, v);
        if (!now) now = w->widget;
    }
    QWidget* before = g_under_pointer;
    if (now == before) return;
    // Left: the widgets under the pointer before that do not hold the new one, innermost first.
    for (QWidget* at = before; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
        if (within(at, now)) break;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(at, &leave);
    }
    // Entered: the new widgets that did not hold the old one, outermost first.
    std::vector<QWidget*> entered;
    for (QWidget* at = now; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
        if (within(at, before)) break;
        entered.insert(entered.begin(), at);
    }
    for (QWidget* at : entered) {
        QPointF local = at->mapFrom(find(window)->widget, QPointF(h, v));
        QEnterEvent enter(local, local, at->mapToGlobal(local));
        QApplication::sendEvent(at, &enter);
    }
    g_under_pointer = now;
    test_pump_events();
}

void test_drag_window(int window, int left, int top) {
    if (WindowRec* w = find(window)) {
        w->widget->move(left, top);
        test_pump_events();
    }
}

void test_resize_window(int window, int width, int height) {
    if (WindowRec* w = find(window)) {
        w->widget->resize(width, height);
        test_pump_events();
    }
}

void test_zoom_window(int window) {
    if (WindowRec* w = find(window)) {
        if (w->widget->minimumSize() == w->widget->maximumSize()) return; // a fixed size
        w->widget->setWindowState(w->widget->windowState() ^ Qt::WindowMaximized);
        test_pump_events();
    }
}

void test_toolbar_button(int window) {
    if (WindowRec* w = find(window)) {
        QEvent e(QEvent::ToolBarChange);
        QApplication::sendEvent(w->widget, &e);
    }
}

void test_close_box(int window) {
    if (WindowRec* w = find(window)) {
        QCloseEvent e;
        QApplication::sendEvent(w->widget, &e);
        test_pump_events();
    }
}

namespace {

QWidget* key_target(int window) {
    WindowRec* w = find(window);
    if (!w) return nullptr;
    QWidget* focus = w->widget->focusWidget();
    return focus ? focus : w->widget.data();
}

void send_key(QWidget* target, int key, const QString& text) {
    QPointer<QWidget> alive(target); // the key may close the target's window
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    if (!alive) return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

void test_press_key(int window, int char_code) {
    QWidget* target = key_target(window);
    if (!target || blocked_by_modal(target)) return;
    switch (char_code) {
    case 3:
        send_key(target, Qt::Key_Enter, "\r");
        break;
    case 8:
        send_key(target, Qt::Key_Backspace, "\b");
        break;
    case 9:
        send_key(target, Qt::Key_Tab, "\t");
        break;
    case 13:
        send_key(target, Qt::Key_Return, "\r");
        break;
    case 27:
        send_key(target, Qt::Key_Escape, QString(QChar(27)));
        break;
    default: {
        QString text = to_qstring(std::string(1, char(char_code)));
        int key = text.isEmpty() ? 0 : text.at(0).toUpper().unicode();
        send_key(target, key, text);
    }
    }
    test_pump_events();
}

void test_type_text(int window, const std::string& text) {
    for (unsigned char c : text)
        test_press_key(window, c);
}

} // namespace platform
