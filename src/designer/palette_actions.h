// The layout palette's own buttons (4317-4325): Save, Done by front window, Revert, Fields,
// Window, Exit, the edge arrows and the layout size slider; and the layout-size window 290
// "Layout Size" that Document > Adjust Layout Size opens.
#pragma once

constexpr int kLayoutSizeSlider = 4399; // window 290's slider, 50-200 %

// Performs palette button `button` (4317-4325); other numbers do nothing.
void buttonsLayout(int button);
// The Tab key in layout mode with the palette open: the typed top, left, bottom and right go to
// the clicked cell (bottom and right only past the new top and left). 1 when a cell changed; 0
// and nothing changed while no cell 1-100 is clicked.
int palette_typed_coordinates();
// Opens window 290 with its slider at 100 % and gives it the keyboard focus. Returns 0.
int LayoutEditor();
// Rescales the front layout to `percent` of the undo copy (a fresh copy first when the undo copy
// holds another layout), re-anchors it and refreshes the order layout's copy. Nothing below 21.
void rescale_layout(int percent);
