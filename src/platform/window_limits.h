// The smallest and largest content sizes a window may be resized to, and windows of fixed size.
//
// A limit applies from the call on: a window that is smaller grows to it at once. Nothing here
// throws; a number without a window is ignored.
#pragma once

namespace platform {

// Sets the smallest content width and height of window `number` (0, 0 lifts the limit).
void set_window_min_size(int number, int width, int height);
// The limit set on the window; false when it has no window.
bool window_min_size(int number, int& width, int& height);
// Sets the largest content width and height of window `number` (0, 0 lifts the limit); a
// larger window shrinks to it at once.
void set_window_max_size(int number, int width, int height);
bool window_max_size(int number, int& width, int& height);
// A window of fixed size (resizable false) can be neither resized nor zoomed by the user; its
// size stays what it is now (the program may still size it). Lifting it restores the minimum.
void set_window_resizable(int number, bool resizable);
// False for a window of fixed size (and for a number without a window).
bool window_resizable(int number);

} // namespace platform
