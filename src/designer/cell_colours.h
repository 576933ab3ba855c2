// The colour menu (1104, the palette's "Color"): eight basic colours, three greys, the colour
// picker for the background or the text, and the window's own background. A fixed colour goes to
// the background (rows 0-2) or the text (rows 3-5) by the colour target g_forecolor, which the
// picker items set and which stays for the following colours. With a list window in front the
// colour goes to the list's own colour cell: 1 while a row is selected, else 0.
#pragma once

#include "platform/geometry.h"

#include <cstdint>

// The fixed colour of items 1-12 (white for any other): from white, bits 0-2 of item - 1 clear
// red, green and blue; items 10-12 are greys of 6144 x 2, 4 and 8.
platform::RGBColor menu_color(int item);
// Carries out colour item `item` on g_lastcell (and the selection) of `layer`. Returns 0.
int MenuColor(int16_t item, int16_t layer);
