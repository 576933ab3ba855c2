/*
 * Reports the picker as unbuilt and answers as if cancelled, choosing no colour.
 */
#include "platform/color_panel_pending.h"

#include "platform/unbuilt.h"

namespace platform {

bool pick_color(const std::string&, const RGBColor&, const Point&, RGBColor&) {
    unbuilt("pick_color");
    return false;
}

} // namespace platform
