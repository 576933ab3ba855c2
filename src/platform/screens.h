// The screens of the desktop: how many, where each lies and the area windows may use on it, the
// screen a window is on, and placing a window on a screen.
//
// Screens are numbered from 0, the main screen (the one with the menu bar), whose areas are those
// of screen_bounds and screen_available_bounds (platform/windows.h). Areas are in global screen
// pixels, as window bounds are. Nothing here throws; a number without a screen reads as empty.
#pragma once

#include "platform/geometry.h"

#include <vector>

namespace platform {

int screen_count();
// The whole area of screen `index`, and the part of it windows may use (below a menu bar,
// beside a dock); empty rectangles for a screen that does not exist.
Rect screen_frame(int index);
Rect screen_available(int index);
// The screen that holds the largest part of the rectangle; -1 when it lies off every screen.
int screen_of_rect(const Rect& r);
// The screen holding most of a window's content (the main screen when it is off every screen or
// there is no such window).
int window_screen(int window);
// Moves a window, keeping its size, to the same place relative to screen `index`'s usable area
// as it has on its own screen now, pulled inside that area. Nothing for an unknown screen.
void place_window_on_screen(int window, int index);

// For tests: screens beside the main one, as (whole area, usable area) pairs; an empty list
// returns to the desktop's own screens.
struct TestScreen {
    Rect frame;
    Rect available;
};
void test_set_extra_screens(const std::vector<TestScreen>& screens);

} // namespace platform
