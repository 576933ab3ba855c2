// The plain shapes the platform speaks in: rectangles and points in 16-bit pixels (origin at
// the top left of a port, y downward), and colours as three 16-bit components.
//
// A rectangle covers the pixels left <= x < right and top <= y < bottom, so its width is
// right - left. These are the units layouts store; nothing here knows Qt.
#pragma once

#include <cstdint>

namespace platform {

struct Rect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

struct Point {
    int16_t v = 0; // down
    int16_t h = 0; // across
    bool operator==(const Point&) const = default;
};

// A colour as three components 0-65535.
struct RGBColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    bool operator==(const RGBColor&) const = default;
};

// How a control follows its window's size (as a window description binds it): an edge that is
// not bound keeps its distance to the window's left or top edge; a bound edge keeps its distance
// to the window's right or bottom edge. Left and right bound: the control moves across; only the
// right bound: it stretches.
struct EdgeBinding {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

inline Rect make_rect(int top, int left, int bottom, int right) {
    return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

inline constexpr RGBColor kBlack{0, 0, 0};
inline constexpr RGBColor kWhite{65535, 65535, 65535};

} // namespace platform
