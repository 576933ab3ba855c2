// Route tracing (see route_trace.h).
#include "common/route_trace.h"

namespace {

RouteObserver g_route_observer = nullptr; // sees every route taken, before its handler runs

} // namespace

void set_route_observer(RouteObserver observer) {
    g_route_observer = observer;
}

void note_route(const char* handler, int argument) {
    if (g_route_observer) g_route_observer(handler, argument);
}
