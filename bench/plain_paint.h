// The plain anchor of a redraw: an off-screen image the size of the window, filled once and
// written with 30 rows of six short texts (what drawing a full lines area asks of the painter,
// with no layout, no lookups and no window behind it).
#pragma once

#include "platform/draw.h"

#include <chrono>
#include <string>

class PlainPaint {
public:
    PlainPaint(int width, int height) : port_(platform::create_offscreen_port(width, height)) {}
    ~PlainPaint() { platform::dispose_offscreen_port(port_); }
    PlainPaint(const PlainPaint&) = delete;
    PlainPaint& operator=(const PlainPaint&) = delete;

    // Paints once; the milliseconds it took. The current port is kept.
    double paint_ms() {
        const int was = platform::current_port();
        const auto start = std::chrono::steady_clock::now();
        platform::set_port(port_);
        {
            platform::DrawingBatch batch;
            platform::erase_rect(platform::port_rect());
            for (int row = 0; row < 30; ++row)
                for (int column = 0; column < 6; ++column) {
                    const int top = 150 + row * 20, left = 20 + column * 80;
                    platform::text_box("Line " + std::to_string(row * 6 + column),
                                       platform::make_rect(top, left, top + 20, left + 75),
                                       platform::TextJust::Left);
                }
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        platform::set_port(was);
        return took.count();
    }

private:
    int port_;
};
