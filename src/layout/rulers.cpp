// Layout rulers (see rulers.h).
//
// The tick counter runs from the area's left (top) edge and restarts at each numbered tick; of
// the four spacings (small, middle, third, numbered) the first that the counter equals decides the
// tick, so where they coincide (metric rulers: 29, 29, 29, 55) one small tick at 29 and one
// numbered tick at 55 repeat.
#include "layout/rulers.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "reports/report_window.h"
#include "storage/preferences.h"

#include <algorithm>

namespace {

constexpr int kFormKind = 1;
constexpr int kLabelKind = 3;
constexpr int kAreaOrigin = 64;
constexpr int kAreaGrowth = 50;
constexpr platform::RGBColor kBlue{0, 0, 65535};

// Distances in pixels, counted from the last numbered tick rather than from the ruler's start.
struct Spacing {
    int small, middle, third, numbered;
};

enum class Tick { None, Short, Middle, Numbered };

// The first spacing the counter equals, in the order small, middle, third, numbered.
Tick tick_at(const Spacing& sp, int counter) {
    if (counter == sp.small) return Tick::Short;
    if (counter == sp.middle) return Tick::Middle;
    if (counter == sp.third) return Tick::Short;
    if (counter == sp.numbered) return Tick::Numbered;
    return Tick::None;
}

void line(int h1, int v1, int h2, int v2) {
    platform::move_to(h1, v1);
    platform::line_to(h2, v2);
}

void number(int value, const char* mask, const platform::Rect& box) {
    platform::text_box(format_number(mask, value), box, platform::TextJust::Center);
}

// The sum is made as int and capped at 32767, so the conversion to int16_t cannot wrap; a right
// edge of 1224 becomes 1274.
int16_t grown(int value) {
    return int16_t(std::min(value + kAreaGrowth, 32767));
}

// The label sheet's page area (right, bottom) by format; a format without a sheet of its own
// (5, or any unknown one) takes the full sheet of format 3.
void label_area(bool metric, int& right, int& bottom) {
    switch (g_label_format) {
    case 1:
        right = metric ? 290 : 380;
        bottom = metric ? 148 : 154;
        break;
    case 2:
        right = 576;
        bottom = 475;
        break;
    case 4:
        right = 262;
        bottom = 82;
        break;
    case 6:
    case 7:
    case 8:
        // The custom sizes get a fixed margin: a width of 200 gives a right edge of 212, and a
        // height of 100 gives a bottom of 115.
        right = int(g_customlabel_width) + 12;
        bottom = int(g_customlabel_height) + 15;
        break;
    case 3:
    default:
        right = 1224;
        bottom = 1580;
        break;
    }
}

} // namespace

// The area edges t1, l1, b1 and r1 are shared globals that this call updates, and g_print_layout
// keeps the kind after it returns.
void draw_rulers(int16_t kind) {
    platform::DrawingBatch batch;
    platform::pen_normal();
    platform::set_fore_color(kBlue);
    platform::text_size(9);
    g_print_layout = kind;
    const bool metric =
        kind == kLabelKind && (g_pref_A[kPrefRegion] == 3 || g_pref_A[kPrefRegion] == 4);
    // Kinds other than form and label use this spacing and the area edges already held in the
    // globals.
    Spacing sp{18, 36, 54, 72};
    if (kind == kFormKind) {
        t1 = l1 = kAreaOrigin;
        b1 = int16_t(g_pageRect[2] + 50);
        r1 = g_pageRect[3];
    } else if (kind == kLabelKind) {
        t1 = l1 = kAreaOrigin;
        sp = metric ? Spacing{29, 29, 29, 55} : Spacing{36, 72, 106, 144};
        int right = 0, bottom = 0;
        label_area(metric, right, bottom);
        r1 = int16_t(right);
        b1 = int16_t(bottom);
    }
    r1 = grown(r1);
    b1 = grown(b1);

    const int ww = g_windowwidth, wh = g_windowheight;
    const int band = kind == kFormKind || kind == kLabelKind ? 62 : l1 - 2;
    line(band, 46, band, wh + 50);
    line(l1 - 16, 46, l1 - 16, wh + 50);

    int counter = 0, n = 0;
    // The counter is raised before the test, so it is 1 at the left edge. With l1 at 64 and a
    // spacing of 72, the first numbered tick falls at x = 135 and the next at 207.
    for (int x = l1; x <= ww; ++x) {
        Tick tick = tick_at(sp, ++counter);
        if (tick == Tick::Short) {
            line(x, 48, x, 50);
        } else if (tick == Tick::Middle) {
            line(x, 46, x, 50);
        } else if (tick == Tick::Numbered) {
            line(x, 46, x, 55);
            ++n;
            // Metric ticks are numbered in tens, so the tenth reads 100 and needs the three-digit
            // mask and a wider box; the other rulers count by ones and widen at 10.
            if (metric)
                n * 10 < 100 ? number(n * 10, "##", platform::make_rect(50, x + 2, 59, x + 16))
                             : number(n * 10, "###", platform::make_rect(50, x + 2, 59, x + 28));
            else
                n < 10 ? number(n, "#", platform::make_rect(50, x + 2, 59, x + 8))
                       : number(n, "##", platform::make_rect(50, x + 2, 59, x + 16));
            counter = 0;
        }
    }
    line(48, 45, ww, 45);
    line(49, 62, ww, 62);

    // Only label sheets get ticks down the left side and a drawn page.
    if (kind == kLabelKind) {
        if (wh >= kAreaOrigin) {
            // The horizontal ruler left its own counts behind, so both start again for the
            // vertical one.
            counter = n = 0;
            for (int y = kAreaOrigin; y <= wh; ++y) {
                Tick tick = tick_at(sp, ++counter);
                if (tick == Tick::Short) {
                    line(50, y, 53, y);
                } else if (tick == Tick::Middle) {
                    line(50, y, 56, y);
                } else if (tick == Tick::Numbered) {
                    line(50, y, 60, y);
                    ++n;
                    if (metric)
                        number(n * 10, n * 10 < 100 ? "##" : "###",
                               platform::make_rect(y + 2, 0, y + 11, 18));
                    else
                        n < 10 ? number(n, "#", platform::make_rect(y + 2, 50, y + 11, 56))
                               : number(n, "##", platform::make_rect(y + 2, 50, y + 11, 62));
                    counter = 0;
                }
            }
        }
        // The page starts at 64, to the right of and below the ruler ticks, so erasing it does not
        // touch them.
        const platform::Rect page = platform::make_rect(t1, l1, b1, r1);
        platform::pen_pattern(platform::PenPattern::Gray50);
        platform::pen_mode(platform::PenMode::Xor);
        platform::frame_rect(page);
        // Ends the gray pattern and Xor mode, which are meant for the frame alone.
        platform::pen_normal();
        // The erased area is one pixel smaller on each side, which keeps the frame just drawn.
        platform::erase_rect(platform::make_rect(t1 + 1, l1 + 1, b1 - 1, r1 - 1));
    }

    // Pen and colors are global drawing state; without this, later drawing would come out in the
    // rulers' blue.
    platform::pen_normal();
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
}
