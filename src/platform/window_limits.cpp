// The smallest content size of a window (see window_limits.h), over the window's top-level widget.
#include "platform/window_limits.h"

#include "platform/window_internal.h"

#include <QWidget>

namespace platform {

void set_window_min_size(int number, int width, int height) {
    QWidget* w = internal::window_widget(number);
    if (!w) return;
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    // Qt only enforces the limit on the next resize by the user; grow a smaller window now, as the
    // program's own resize (no size-changed event for the shell).
    if (w->width() < width || w->height() < height)
        size_window(number, w->width() < width ? width : w->width(),
                    w->height() < height ? height : w->height());
    w->setMinimumSize(width, height);
}

bool window_min_size(int number, int& width, int& height) {
    const QWidget* w = internal::window_widget(number);
    if (!w) return false;
    width = w->minimumWidth();
    height = w->minimumHeight();
    return true;
}

void set_window_max_size(int number, int width, int height) {
    QWidget* w = internal::window_widget(number);
    if (!w) return;
    width = width <= 0 ? QWIDGETSIZE_MAX : width;
    height = height <= 0 ? QWIDGETSIZE_MAX : height;
    if (w->width() > width || w->height() > height)
        size_window(number, w->width() > width ? width : w->width(),
                    w->height() > height ? height : w->height());
    w->setMaximumSize(width, height);
}

bool window_max_size(int number, int& width, int& height) {
    const QWidget* w = internal::window_widget(number);
    if (!w) return false;
    width = w->maximumWidth();
    height = w->maximumHeight();
    return true;
}

void set_window_resizable(int number, bool resizable) {
    QWidget* w = internal::window_widget(number);
    if (!w) return;
    if (resizable) {
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->setMinimumSize(0, 0);
    } else {
        w->setFixedSize(w->size());
    }
    const bool visible = w->isVisible();
    w->setWindowFlag(Qt::WindowMaximizeButtonHint, resizable);
    if (visible) w->show(); // changing the flags hides a window
}

bool window_resizable(int number) {
    const QWidget* w = internal::window_widget(number);
    return w && w->minimumSize() != w->maximumSize();
}

} // namespace platform
