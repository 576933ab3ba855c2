// Route tracing: every road out of the shell's routing (dialog, key and button routing) and a
// few subsystem handlers name the handler they reach before calling it, so tests and traces see
// where an event went even while that handler is still a placeholder.
#pragma once

using RouteObserver = void (*)(const char* handler, int argument);
// Sets the one observer; nullptr stops the tracing.
void set_route_observer(RouteObserver observer);
// Reports a route to the observer, if any.
void note_route(const char* handler, int argument);
