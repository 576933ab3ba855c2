// The plain anchor of a redraw: an off-screen image the size of the window, filled once and
// written with 30 rows of six short texts (what drawing a full lines area asks of the painter,
// with no layout, no lookups and no window behind it). A smaller area takes its own rows and
// columns: a lines area, or one field's single text.
#pragma once

#include "platform/draw.h"

#include <chrono>
#include <string>

class PlainPaint {
public:
    PlainPaint(int width, int height, int rows = 30, int columns = 6, int first_top = 150)
        : port_(platform::create_offscreen_port(width, height)), rows_(rows), columns_(columns),
          first_top_(first_top) {}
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
            for (int row = 0; row < rows_; ++row)
                for (int column = 0; column < columns_; ++column) {
                    const int top = first_top_ + row * 20, left = 20 + column * 80;
                    platform::text_box("Line " + std::to_string(row * columns_ + column),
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
    int rows_, columns_, first_top_;
};
