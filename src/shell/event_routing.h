// Event routing: where a mouse-down and a raw key go.
//
// doMouse and DoMacEvent are the runtime's mouse and event vectors (installed by start-up). They
// only record input, capture card swipes typed by a keyboard-wedge reader, queue commands and call
// the key handlers of the front window; a raw event they handle is consumed by setting its kind to
// 0, so Qt never sees it. They run inside the event pump of a loop pass and inside modal dialogs.
//
// The swipe capture, as a state machine on g_creditcard_scanned:
//   0 idle --"%" (card client reader, order or payments tab, order open)--> 1
//   0 idle --left/right arrow with a card payment type pending--> 2
//   1 --first "?"--> 2;  2 --second "?"--> 0 with g_valid_creditcard_scanned = 1 (complete)
//   any state --200 ticks after gLastCardScan (main loop)--> 0
// While a capture runs every character but the sentinels lands in g_cctrackdata (at most 249 are
// kept), and the first g_creditcard_track characters after the start also in g_cctrackdata2.
#pragma once

#include "common/design_state.h"
#include "common/front_window.h"

#include <cstdint>
#include <string>

// --- input state ---------------------------------------------------------------------------

// Click value of the last mouse-down: click count 1-3, negative while the button is still down.
inline int16_t g_mouseclick = 0;
// Swipe capture state: 0 idle, 1 reading the first track, 2 reading the second track.
inline int16_t g_creditcard_scanned = 0;
// The captured swipe: every captured character (at most 255, length-prefixed in the stored form).
inline std::string g_cctrackdata;
// The first characters after the start of the capture.
inline std::string g_cctrackdata2;
// Characters still to be copied into g_cctrackdata2 (2 at the start of a capture).
inline int16_t g_creditcard_track = 0;
// Tick count when the capture started (the main loop ends a capture 200 ticks later); 0 none.
inline uint32_t gLastCardScan = 0;
// 1 while a complete swipe waits to be used (command 225).
inline int16_t g_valid_creditcard_scanned = 0;
// The payment request flag, cleared by a swipe's end sentinel and by command 225.
inline int16_t g_paymentrequest = 0;
// Key passed to the card-scan check: 59 while it runs, else 0.
inline int16_t g_filterkey = 0;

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

// Longest text a capture buffer keeps (a stored text is at most 255 characters).
constexpr size_t kSwipeBufferLimit = 250;
// Ticks after its start that an unfinished swipe capture is abandoned (the main loop ends it).
constexpr uint32_t kSwipeCaptureTicks = 200;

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
    g_mouseclick = 0;
    g_creditcard_scanned = 0;
    g_cctrackdata = {};
    g_cctrackdata2 = {};
    g_creditcard_track = 0;
    gLastCardScan = 0;
    g_valid_creditcard_scanned = 0;
    g_paymentrequest = 0;
    g_filterkey = 0;
    g_last_mouse_route = MouseRoute::Ignored;
    g_stray_scan_tick = 0;
    g_swipe_tick = 0;
}
