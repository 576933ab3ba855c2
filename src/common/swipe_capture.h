// The swipe capture: the characters a keyboard-wedge card reader types, caught by the event and
// key routing and used by the tender's card payment.
//
// The swipe capture, as a state machine on g_creditcard_scanned:
//   0 idle --"%" (card client reader, order or payments tab, order open)--> 1
//   0 idle --left/right arrow with a card payment type pending--> 2
//   1 --first "?"--> 2;  2 --second "?"--> 0 with g_valid_creditcard_scanned = 1 (complete)
//   any state --200 ticks after gLastCardScan (main loop)--> 0
// While a capture runs every character but the sentinels lands in g_cctrackdata (at most 249 are
// kept), and the first g_creditcard_track characters after the start also in g_cctrackdata2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// Longest text a capture buffer keeps (a stored text is at most 255 characters).
constexpr size_t kSwipeBufferLimit = 250;
// Ticks after its start that an unfinished swipe capture is abandoned (the main loop ends it).
constexpr uint32_t kSwipeCaptureTicks = 200;

// Sets every global above back to its value at program start.
inline void reset_swipe_capture() {
    g_creditcard_scanned = 0;
    g_cctrackdata = {};
    g_cctrackdata2 = {};
    g_creditcard_track = 0;
    gLastCardScan = 0;
    g_valid_creditcard_scanned = 0;
    g_paymentrequest = 0;
    g_filterkey = 0;
}
