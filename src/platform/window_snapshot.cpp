/*
 * Paints a window's widget tree into a PNG file.
 */
#include "platform/window_snapshot.h"

#include "platform/window_internal.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace platform {

bool window_snapshot(int number, const std::string& png_path) {
    QWidget* w = internal::window_widget(number);
    if (!w) return false;
    // grab() repaints instead of reading the screen, so hidden windows work too.
    return w->grab().toImage().save(QString::fromStdString(png_path), "PNG");
}

} // namespace platform
