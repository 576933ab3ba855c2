// Layout cells set straight into the cell tables, as the designer would leave them.
#pragma once

#include "platform/geometry.h"

// Cell `cell` of `layer` placed at `r` with its back and text colours; its kind, look and font
// are the caller's.
void place_cell(int cell, int layer, const platform::Rect& r, platform::RGBColor back,
                platform::RGBColor text);
