// Windows built of controls drawn for a mouse, shown for a finger.
//
// The reconcile, Add to Order and card entry windows place their controls as drawn, in a port of
// a drawn size. fit_for_finger() then spreads the drawn positions apart, across and down, as far
// as it takes for every control a finger uses (all but texts, group boxes, pictures and bars) to
// be at least kFingerSize square, centred where it was drawn, with no control overlapping
// another; and it scales the whole by the percent the screen gives windows (a larger screen shows
// it larger, a smaller one only as much smaller as the room needs, and never a touched control
// below a finger). Texts grow with the percent. Controls drawn outside the port (kept out of
// sight) stay outside it.
#pragma once

#include "platform/geometry.h"

#include <map>

constexpr int kFingerSize = 44;

struct FingerFit {
    double across = 1.0; // a drawn x times this is the shown x
    double down = 1.0;   // the same for y
    int percent = 100;   // text sizes
};

// Windows fitted so far, by number (a closed window's entry is left; the next fit replaces it).
inline std::map<int, FingerFit> g_finger_fits;

// Fits the controls of `window`, drawn in a port of drawn_width x drawn_height, for a finger,
// resizes the window to hold them and places it in the window room: centred across it when
// `centred`, else where it is, moved only as far as the room needs. Returns the fit.
FingerFit fit_for_finger(int window, int drawn_width, int drawn_height, bool centred);
// A rectangle drawn for a fitted window as it is shown there (`touched`: grown to a finger).
// A window never fitted shows it as drawn.
platform::Rect finger_rect(int window, const platform::Rect& drawn, bool touched);
// A text size drawn for a fitted window as it is shown there.
int finger_text_size(int window, int drawn_size);

// Sets every global above back to its value at program start.
inline void reset_finger_fits() {
    g_finger_fits.clear();
}
