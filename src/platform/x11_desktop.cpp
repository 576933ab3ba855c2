// What a plain X server needs of the program's windows (see x11_desktop.h).
#include "platform/x11_desktop.h"

#include "platform/testing_gui.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

std::optional<bool> g_test_composites; // set by tests; otherwise the desktop is asked

#if QT_CONFIG(xcb)

xcb_connection_t* x11_connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X screen the program was started on: the number after the dot of DISPLAY (":0.1").
int x11_screen_number() {
    const char* display = std::getenv("DISPLAY");
    const char* colon = display ? std::strrchr(display, ':') : nullptr;
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    return dot ? std::atoi(dot + 1) : 0;
}

xcb_screen_t* x11_screen(xcb_connection_t* c) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int n = x11_screen_number(); n > 0 && it.rem > 1; --n)
        xcb_screen_next(&it);
    return it.rem > 0 ? it.data : nullptr;
}

// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool compositing_manager_runs(xcb_connection_t* c) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(x11_screen_number());
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.data()), nullptr);
    if (!atom) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    const bool runs = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return runs;
}

void use_default_colormap(xcb_connection_t* c, QWidget* w) {
    const WId id = w->internalWinId();
    xcb_screen_t* screen = x11_screen(c);
    if (!id || !screen) return;
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(id)), nullptr);
    // Only a window of the screen's own visual can take its colormap (not a translucent one).
    if (a && a->visual == screen->root_visual && a->colormap != screen->default_colormap) {
        const uint32_t colormap = screen->default_colormap;
        xcb_change_window_attributes(c, xcb_window_t(id), XCB_CW_COLORMAP, &colormap);
        xcb_flush(c);
    }
    std::free(a);
}

// Each top-level window, when shown: its native window exists by then, not yet mapped.
class ColormapFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::Show && obj->isWidgetType()) {
            auto* w = static_cast<QWidget*>(obj);
            if (w->isWindow())
                if (xcb_connection_t* c = x11_connection()) use_default_colormap(c, w);
        }
        return false;
    }
};

#endif

} // namespace

namespace internal {

bool desktop_composites() {
    if (g_test_composites) return *g_test_composites;
#if QT_CONFIG(xcb)
    if (xcb_connection_t* c = x11_connection()) return compositing_manager_runs(c);
#endif
    return true;
}

void install_x11_desktop_fixes() {
#if QT_CONFIG(xcb)
    static bool installed = false;
    if (installed || !x11_connection()) return;
    installed = true;
    qGuiApp->installEventFilter(new ColormapFilter(qGuiApp));
#endif
}

} // namespace internal

void test_set_desktop_composites(bool on) {
    g_test_composites = on;
}

} // namespace platform
