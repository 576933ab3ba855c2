// The colour panel, until the platform's panels include it.
#pragma once

#include "platform/geometry.h"

#include <string>

namespace platform {

// Shows the colour panel with a prompt at a screen point, starting from `start`. False when
// cancelled; otherwise the chosen colour is in `out`.
bool pick_color(const std::string& prompt, const RGBColor& start, const Point& where,
                RGBColor& out);

} // namespace platform
