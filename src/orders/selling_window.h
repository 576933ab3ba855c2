// The main selling window (window 1): made once from the order tab's layout, in the full-screen
// or the document form, with its toolbar; cells the designer anchored to the right edge keep
// their distance from it when the window is resized.
#pragma once

#include <cstdint>

// The smallest size of window 1 (the screen's available area when that is smaller).
constexpr int kSellingMinWidth = 1024;
constexpr int kSellingMinHeight = 768;

// Makes window 1 when it is not open (and window 42 on a second screen), brings it to the front.
int MakeOrderWindow();
// Re-places the anchored cells after window 1 was resized (preference 158).
int ResizeLayout();
// Re-places the anchored cells of `layer` and `layer` + 10 for the output window's width.
int moveItemList(int16_t layer);
