// Reading back what was drawn into a window's port (or any port), as the drawing tests do.
#pragma once

#include "platform/geometry.h"

namespace drawn {

// The colour of a pixel of a port (the default colour where the port has no such pixel).
platform::RGBColor colour_at(int port, int x, int y);
// How many pixels of a rectangle of a port are not `paper`.
int ink(int port, const platform::Rect& r, platform::RGBColor paper);
// The bounding box of those pixels (empty when there are none).
platform::Rect ink_box(int port, const platform::Rect& r, platform::RGBColor paper);

} // namespace drawn
