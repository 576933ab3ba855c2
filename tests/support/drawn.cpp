/*
 * Reads pixels back from a port and compares them with the paper colour, to count ink or find its
 * bounds. Pixels the port does not have are not counted as ink.
 */
#include "support/drawn.h"

#include "platform/draw.h"

#include <algorithm>

namespace drawn {

platform::RGBColor colour_at(int port, int x, int y) {
    platform::RGBColor c;
    platform::port_pixel(port, x, y, c);
    return c;
}

int ink(int port, const platform::Rect& r, platform::RGBColor paper) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            platform::RGBColor c;
            if (platform::port_pixel(port, x, y, c) && !(c == paper)) ++n;
        }
    return n;
}

platform::Rect ink_box(int port, const platform::Rect& r, platform::RGBColor paper) {
    // Starts inside out, so the first ink pixel sets all four sides; bottom still at -1 means none
    // was found.
    int top = 32767, left = 32767, bottom = -1, right = -1;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            platform::RGBColor c;
            if (platform::port_pixel(port, x, y, c) && !(c == paper)) {
                top = std::min(top, y);
                left = std::min(left, x);
                // Bottom and right are exclusive: one pixel at x 5, y 3 gives top 3, left 5,
                // bottom 4, right 6.
                bottom = std::max(bottom, y + 1);
                right = std::max(right, x + 1);
            }
        }
    return bottom < 0 ? platform::Rect{} : platform::make_rect(top, left, bottom, right);
}

} // namespace drawn
