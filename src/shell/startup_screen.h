// The start-up screen: the backdrop that hides the desktop, the loading of the screen layouts and
// window rectangles, the station settings applied after the preferences are read, and the
// hand-over to the first screen.
#pragma once

#include "common/window_numbers.h"

#include <cstdint>

// The code of the first start-up action.
constexpr int32_t kFirstStartupAction = 23454;
// The backdrop's grey (each of red, green and blue).
constexpr uint16_t kBackdropGrey = 62258;

// Builds window 1000 once: a grey, borderless window over the screen below the menu bar.
int backdropwindow();
// With 23454: checks the printers, reads the preferences, takes the screen size and loads the
// screen layouts and window rectangles. Any other code does nothing. Returns 0.
int doAction(int32_t code);
// Applies the station settings, the layout scale, the serial devices, the money mask and the
// toolbar preference. Returns 0.
int Register();
// Loads the touch keys and opens the first screen (the log-on or the home window). Returns 0.
int LogOn();

// The layout scale in percent for a usable width over the width the layouts were stored on: the
// whole part of the ratio x 100, at least 50 (100 when no width was stored).
double layout_scale(int usable_right, int stored_width);
