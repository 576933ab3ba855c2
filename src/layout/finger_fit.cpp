// Fitting windows drawn for a mouse for a finger (see finger_fit.h).
#include "layout/finger_fit.h"

#include "layout/layout_scaling.h"
#include "platform/controls.h"
#include "platform/windows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using platform::ControlKind;
using platform::Rect;

constexpr int kLastControl = 3000; // the windows fitted number their controls below this
constexpr int kGap = 4;            // between two controls spread apart
constexpr int kSpreadSteps = 40;   // enough to part every pair of a window's controls
constexpr int kDefaultTextSize = 13; // a control's own text size when none is set

struct Drawn {
    int control;
    Rect r;
    bool touched;
    bool in_sight; // inside the drawn port
};

bool touched_kind(ControlKind kind) {
    switch (kind) {
    case ControlKind::StaticText:
    case ControlKind::GroupBox:
    case ControlKind::ImageWell:
    case ControlKind::ProgressBar:
    case ControlKind::RichText:
        return false;
    default:
        return true;
    }
}

// A drawn rectangle spread by `across` and `down`, a touched one grown about its centre.
Rect shown(const Rect& r, double across, double down, bool touched) {
    const double cx = (r.left + r.right) * across / 2, cy = (r.top + r.bottom) * down / 2;
    double width = r.width() * across, height = r.height() * down;
    if (touched) {
        width = std::max(width, double(kFingerSize));
        height = std::max(height, double(kFingerSize));
    }
    const int left = int(std::lround(cx - width / 2)), top = int(std::lround(cy - height / 2));
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(top + std::lround(height)),
                               int16_t(left + std::lround(width)));
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The spread that puts two shown centres (given doubled) far enough apart for their sizes.
double parting_spread(int doubled_a, int doubled_b, int size_a, int size_b, double now) {
    const int d = std::abs(doubled_a - doubled_b);
    return d == 0 ? 0 : now * (size_a + size_b + 2 * kGap) / d;
}

// Spreads the drawn positions until no control in sight overlaps a touched one that was apart
// from it as drawn (two untouched ones grow alike and never meet). A pair side by side as drawn
// is parted across, one above the other down, and one apart both ways whichever way costs less.
void spread(const std::vector<Drawn>& drawn, double& across, double& down) {
    for (int step = 0; step < kSpreadSteps; ++step) {
        bool parted = true;
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& a = drawn[i];
                const Drawn& b = drawn[j];
                if (!a.in_sight || !b.in_sight || (!a.touched && !b.touched) || overlap(a.r, b.r))
                    continue;
                const Rect sa = shown(a.r, across, down, a.touched);
                const Rect sb = shown(b.r, across, down, b.touched);
                if (!overlap(sa, sb)) continue;
                parted = false;
                const bool apart_across = a.r.right <= b.r.left || b.r.right <= a.r.left;
                const bool apart_down = a.r.bottom <= b.r.top || b.r.bottom <= a.r.top;
                const double across_need = parting_spread(sa.left + sa.right, sb.left + sb.right,
                                                          sa.width(), sb.width(), across);
                const double down_need = parting_spread(sa.top + sa.bottom, sb.top + sb.bottom,
                                                        sa.height(), sb.height(), down);
                if (apart_across && (!apart_down || across_need / across <= down_need / down))
                    across = std::max(across * 1.01, across_need);
                else
                    down = std::max(down * 1.01, down_need);
            }
        if (parted) return;
    }
}

} // namespace

FingerFit fit_for_finger(int window, int drawn_width, int drawn_height, bool centred) {
    std::vector<Drawn> drawn;
    for (int c = 1; c < kLastControl; ++c) {
        if (!platform::control_exists(window, c)) continue;
        const Rect r = platform::control_bounds(window, c);
        const bool in_sight = r.top >= 0 && r.left >= 0 && r.bottom <= drawn_height &&
                              r.right <= drawn_width && !r.empty() &&
                              platform::control_kind(window, c) != ControlKind::GroupBox;
        drawn.push_back({c, r, touched_kind(platform::control_kind(window, c)), in_sight});
    }
    // As large as the screen gives windows, then spread for a finger at that size.
    FingerFit fit;
    spread(drawn, fit.across, fit.down);
    fit.percent = window_percent_for(int(drawn_width * fit.across), int(drawn_height * fit.down));
    fit.across *= fit.percent / 100.0;
    fit.down *= fit.percent / 100.0;
    spread(drawn, fit.across, fit.down);
    g_finger_fits[window] = fit;

    for (const Drawn& d : drawn) {
        const platform::ControlFont was = platform::control_font(window, d.control);
        platform::set_control_bounds(window, d.control, finger_rect(window, d.r, d.touched));
        if (fit.percent != 100) {
            platform::ControlFont f = was;
            f.size = finger_text_size(window, was.size > 0 ? was.size : kDefaultTextSize);
            platform::set_control_font(window, d.control, f);
        }
    }

    const Rect room = window_room();
    const int width = std::min<int>(int(std::ceil(drawn_width * fit.across)), room.width());
    const int height = std::min<int>(int(std::ceil(drawn_height * fit.down)), room.height());
    const Rect now = platform::window_bounds(window);
    const int left = centred ? room.left + (room.width() - width) / 2
                             : std::clamp<int>(now.left, room.left, room.right - width);
    const int top = std::clamp<int>(now.top, room.top, room.bottom - height);
    platform::set_window_bounds(window, platform::make_rect(top, left, top + height, left + width));
    return fit;
}

Rect finger_rect(int window, const Rect& drawn, bool touched) {
    const auto it = g_finger_fits.find(window);
    if (it == g_finger_fits.end()) return drawn;
    return shown(drawn, it->second.across, it->second.down, touched);
}

int finger_text_size(int window, int drawn_size) {
    const auto it = g_finger_fits.find(window);
    if (it == g_finger_fits.end()) return drawn_size;
    return std::max(1, drawn_size * it->second.percent / 100);
}
