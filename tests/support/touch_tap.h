// Taps on a touch screen the test creates, delivered as the desktop delivers them.
#pragma once

// A finger pressed and lifted at (h, v) of window `window`'s content.
void touch_tap(int window, int h, int v);
