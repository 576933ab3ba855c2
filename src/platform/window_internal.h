// Inside the platform layer only: the Qt side of numbered windows and ports, for the services
// built on them (controls, dialogs, data-browser lists, toolbars, printing, events).
#pragma once

#include "platform/draw.h"
#include "platform/windows.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <functional>
#include <string>

class QEvent;
class QImage;
class QPaintDevice;
class QPainter;
class QWidget;

namespace platform::internal {

// The top-level widget of a window (nullptr when none): its geometry is the content area.
QWidget* window_widget(int number);
// The widget that shows the port; controls are its children, placed in port coordinates.
QWidget* window_content(int number);
// The window number of a widget or any of its children (0 when none).
int window_of_widget(const QWidget* w);

// Input that reaches a window's content (mouse, keys) is offered here first; a hook that
// returns true has consumed it. The event service sets this once.
using WindowEventHook = std::function<bool(int window, QEvent* event)>;
void set_window_event_hook(WindowEventHook hook);

// Services that keep something per window (controls, lists) forget it here when it closes.
void add_window_close_listener(std::function<void(int window)> listener);

// Edge bindings (geometry.h) of a window's child widgets. Binding records the widget's place and
// the window's size as they are now; the window re-places its bound widgets whenever its size
// changes. A widget the program places again is re-recorded there (rebind_widget).
void bind_widget_edges(int window, QWidget* widget, const EdgeBinding& binding);
void rebind_widget(QWidget* widget);
void follow_window_size(int window);

// The print dialog under the scripted responder: -1 when dialogs are real; otherwise the
// dialog is recorded (kind "print") and the next scripted button answer returned (1 print, 2
// cancel; 1 when none is left).
int scripted_print_dialog(int window, const std::string& job_name);
// The page setup dialog likewise (kind "page setup"; 1 accept, 2 cancel).
int scripted_page_setup_dialog(const std::string& printer);

// A picture (platform/draw.h) made at a size in pixels and kept for the next use at that size;
// empty when the picture is unknown.
QImage picture_image_at(int picture, int width, int height);

// --- ports -------------------------------------------------------------------------------------

// A port over any paint device. A port with `persistent` painter (a printed page) is drawn through
// that one painter; otherwise each drawing call opens its own painter on the device. `transform`
// maps port pixels to device units (a printer's resolution).
int register_port(QPaintDevice* device, int width, int height, QPainter* persistent = nullptr,
                  const QTransform& transform = QTransform());
void unregister_port(int port);
// The device of a port is about to be replaced (a window's image grows): an open drawing batch
// lets go of it; attach_window_port takes the batch up again on the new device.
void port_device_changing(int port);
// A window's port: id = window number, drawn into `image` (which the window owns); attaching
// again after a resize keeps the port's pen, colours, font and clip.
void attach_window_port(int window, QImage* image);
// Called after drawing into a port with the area drawn (none: anywhere); windows repaint it.
void set_port_changed_callback(int port, std::function<void(const QRegion*)> changed);
// The image behind a port, when it has one.
QImage* port_image(int port);

// Conversions at the edge.
QColor to_qcolor(const RGBColor& c);
RGBColor from_qcolor(const QColor& c);
QRect to_qrect(const Rect& r);
Rect from_qrect(const QRect& r);
QString to_qstring(const std::string& macroman); // CR becomes a line break
std::string from_qstring(const QString& s);
// The font of a number, size and style bits.
QFont make_font(int font_number, int size, int style);

} // namespace platform::internal
