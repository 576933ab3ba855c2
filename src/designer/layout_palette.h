// The layout palette, window 43 "Layout": where it opens beside the selling window, its controls,
// and the clicked cell's numbers it shows. Its buttons' actions live with the topics they serve.
#pragma once

#include "platform/geometry.h"

#include <cstdint>

constexpr int kPaletteHeight = 104; // tall enough for the pop-ups under the buttons
constexpr int kPaletteWidth = 1010;
constexpr int kPaletteUndoButton = 425;
constexpr int kPalettePasteButton = 424;

// The palette's rectangle by the screens' placement rule: beside window 1's top-left when it is
// open (`selling`, empty when it is closed), on the screen that holds window 1 (the main screen
// otherwise), pulled inside that screen's left and right edges.
platform::Rect palette_rect(const platform::Rect& selling);
// Creates window 43 hidden at its place when it does not exist yet. Returns 0.
int make_layout_palette();
// Creates the palette's controls in `window` (43) and shows it; nothing when window 43 has not
// been created. Returns 0.
int build_layoutbuttons(int window);
// Hides the palette now (state 9), as command 19001 does on the next pass.
void hide_layout_palette();
// A choice in the palette's pop-ups 34-38 (and MenuFont's 33), read from the pop-up's value and
// applied to the layer of the clicked cell: size, style, colour, attribute and cell menus.
int layoutButtons(int button);
// Shows a cell's top, left, bottom, right, height, width, number and label in the palette.
void show_cell_in_palette(int cell, int layer, bool control, const platform::Rect& r);
