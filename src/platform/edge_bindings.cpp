// Edge bindings: controls and lists that follow their window's size. See geometry.h.
#include "platform/window_internal.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <vector>

namespace platform::internal {

namespace {

// Each bound widget's rectangle is stored with the window size of the same moment, in one table
// keyed by window number. On a resize, follow_window_size shifts the chosen edges by the window's
// growth since that record, not since the last resize, so repeated resizes add up no drift. After
// a bound widget is moved by other code, rebind_widget must take a new record, or the next resize
// works from the old place.
struct Bound {
    QPointer<QWidget> widget;
    EdgeBinding binding;
    QRect place;  // where the widget stood when bound
    QSize window; // the window's size then
};

std::map<int, std::vector<Bound>>& bound() {
    static std::map<int, std::vector<Bound>> table;
    return table;
}

QSize window_size(int window) {
    QWidget* content = window_content(window);
    return content ? content->size() : QSize();
}

void record(Bound& b, int window) {
    b.place = b.widget->geometry();
    b.window = window_size(window);
}

} // namespace

void bind_widget_edges(int window, QWidget* widget, const EdgeBinding& binding) {
    if (!widget || !window_content(window)) return;
    static bool listening = false;
    if (!listening) {
        listening = true;
        add_window_close_listener([](int w) { bound().erase(w); });
    }
    std::vector<Bound>& list = bound()[window];
    // Binding again replaces the widget's earlier entry for this window; entries of destroyed
    // widgets go too.
    std::erase_if(list, [widget](const Bound& b) { return !b.widget || b.widget == widget; });
    Bound b;
    b.widget = widget;
    b.binding = binding;
    record(b, window);
    list.push_back(b);
}

void rebind_widget(QWidget* widget) {
    for (auto& [window, list] : bound())
        for (Bound& b : list)
            if (b.widget == widget) record(b, window);
}

void follow_window_size(int window) {
    auto it = bound().find(window);
    if (it == bound().end()) return;
    const QSize now = window_size(window);
    for (const Bound& b : it->second) {
        if (!b.widget) continue;
        const int dx = now.width() - b.window.width();
        const int dy = now.height() - b.window.height();
        int left = b.place.x(), top = b.place.y();
        int right = left + b.place.width(), bottom = top + b.place.height();
        // Window 400 to 500 wide, widget at x 10, width 100: right alone stretches it to 200, left
        // and right together move it to x 110.
        if (b.binding.left) left += dx;
        if (b.binding.right) right += dx;
        if (b.binding.top) top += dy;
        if (b.binding.bottom) bottom += dy;
        // The floor of 1 applies to the widget only; the record keeps the full size, so it returns
        // when the window grows.
        b.widget->setGeometry(left, top, std::max(right - left, 1), std::max(bottom - top, 1));
    }
}

} // namespace platform::internal
