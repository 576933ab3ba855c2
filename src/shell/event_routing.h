// Event routing: where a mouse-down and a raw key go.
//
// doMouse and DoMacEvent are the runtime's mouse and event vectors (installed by start-up). They
// only record input, capture card swipes typed by a keyboard-wedge reader, queue commands and call
// the key handlers of the front window; a raw event they handle is consumed by setting its kind to
// 0, so Qt never sees it. They run inside the event pump of a loop pass and inside modal dialogs.
// The swipe capture and its state are common/swipe_capture.h.
#pragma once

#include "common/design_state.h"
#include "common/front_window.h"

#include <cstdint>
#include <string>

// --- input state ---------------------------------------------------------------------------

// When the last key of a scan that nothing at the selling window took arrived (0: none), and
// the last key of a card swipe typed there.
inline uint32_t g_stray_scan_tick = 0;
inline uint32_t g_swipe_tick = 0;

// How the last mouse-down was routed (also written to nothing else; read by tests and tracing).
enum class MouseRoute {
    Ignored,      // nothing happened (not reached)
    ContextMenu,  // the front window's context menu
    DateClosed,   // an open date picker was closed
    RecordWindow, // handle_mouse of the record and selling windows
    HitTest,      // hit testing of a window below 50 (layout mode, dialogs, double clicks)
    Other,        // a window at or above 50: nothing more
};
inline MouseRoute g_last_mouse_route = MouseRoute::Ignored;

// --- the vectors ---------------------------------------------------------------------------

// The mouse vector: routes the mouse-down in platform::current_event(). Returns 0.
int doMouse();
// The event vector: routes the raw event in platform::current_event() and may consume it.
// Returns 0.
int DoMacEvent();

// Ends a swipe capture and empties both buffers (commands and windows that drop a capture).
void clear_swipe_capture();

// Sets every global above back to its value at program start.
inline void reset_event_routing() {
    g_last_mouse_route = MouseRoute::Ignored;
    g_stray_scan_tick = 0;
    g_swipe_tick = 0;
}
