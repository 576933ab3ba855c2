// What the screen tests ask of a window on each screen a shop has: the window on the screen and
// clear of the floating toolbar, title bar included; each of its controls inside it, apart from
// the others and, where a finger touches it, at least a finger wide and high.
#pragma once

#include "../starter/starter_program.h"

#include "common/folder_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/layout_scaling.h"
#include "platform/files.h"
#include "platform/windows.h"
#include "storage/folders.h"
#include "storage/layout_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace screens {

constexpr int kFingerSize = 44;
constexpr int kDesktopFrame = 2; // the headless desktop puts a window's content 2 pixels in
constexpr int kTitleBar = 23;    // a window's title bar, above its content
constexpr int kLastCell = 100;
constexpr int16_t kToolbarMenuItem = 8; // Document > Remove Toolbar / Show Toolbar

struct Screen {
    int width, height;
};
inline const std::vector<Screen> kScreens = {{1024, 768}, {1280, 800}, {1366, 768}, {1920, 1080}};
inline std::string screen_name(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}
inline std::string screen_param_name(const ::testing::TestParamInfo<Screen>& info) {
    return screen_name(info.param);
}

// A control, a layout cell or a label shown in a window's port; `kind` names it in a failure.
struct Shown {
    int cell;
    platform::Rect r;
    std::string kind = "control";
};

inline platform::Rect cell_rect(int cell, int layer) {
    return platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                               cell_at(cell, 2, layer), cell_at(cell, 3, layer));
}

// The shown cells of a layer, as rectangles of the window's port, in reading order.
inline std::vector<Shown> shown_cells(int layer, const std::string& kind = "control") {
    std::vector<Shown> out;
    for (int cell = 1; cell <= kLastCell; ++cell) {
        const platform::Rect r = cell_rect(cell, layer);
        if (r.top > 0 && r.left >= 0 && !r.empty()) out.push_back({cell, r, kind});
    }
    std::sort(out.begin(), out.end(), [](const Shown& a, const Shown& b) {
        return a.r.top != b.r.top ? a.r.top < b.r.top : a.r.left < b.r.left;
    });
    return out;
}

inline bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The window lies on the screen, and none of it, title bar included, is under the toolbar: the
// shop's name and labels neither.
inline void expect_on_screen(int window) {
    const platform::Rect w = platform::window_bounds(window);
    const platform::Rect bar = platform::window_bounds(kFloatingToolbarWindow);
    const platform::Rect screen = platform::screen_available_bounds();
    EXPECT_GE(w.left, screen.left);
    EXPECT_GE(w.top, screen.top);
    EXPECT_LE(w.right, screen.right + kDesktopFrame)
        << "the window runs off the right edge: " << w.left << " to " << w.right;
    EXPECT_LE(w.bottom, screen.bottom + kDesktopFrame)
        << "the window's bottom row is off the screen: " << w.top << " to " << w.bottom;
    const platform::Rect framed = platform::make_rect(w.top - kTitleBar, w.left, w.bottom, w.right);
    EXPECT_FALSE(overlap(framed, bar)) << "the window lies under the toolbar: its top " << w.top
                                       << ", the toolbar's bottom " << bar.bottom;
}

// Each of `controls` inside the window's port, clear of the others and of `texts`; with
// `touched`, each at least a finger wide and high and not under the floating toolbar.
inline void expect_inside_and_apart(int window, const std::vector<Shown>& controls, bool touched,
                                    const std::vector<Shown>& texts = {}) {
    const platform::Rect w = platform::window_bounds(window);
    const platform::Rect bar = platform::window_bounds(kFloatingToolbarWindow);
    const platform::Rect port = platform::window_port_rect(window);
    for (size_t i = 0; i < controls.size(); ++i) {
        const Shown& c = controls[i];
        const platform::Rect& r = c.r;
        const std::string name = c.kind + " " + std::to_string(c.cell);
        EXPECT_GE(r.left, 0) << name << " off the left edge";
        EXPECT_GE(r.top, 0) << name << " above the window";
        EXPECT_LE(r.right, port.width()) << name << " off the right edge of " << port.width();
        EXPECT_LE(r.bottom, port.height()) << name << " below the window of " << port.height();
        if (touched) {
            EXPECT_GE(r.width(), kFingerSize) << name;
            EXPECT_GE(r.height(), kFingerSize) << name;
            const platform::Rect on_screen = platform::make_rect(
                w.top + r.top, w.left + r.left, w.top + r.bottom, w.left + r.right);
            EXPECT_FALSE(overlap(on_screen, bar))
                << name << " lies under the toolbar (" << bar.top << " to " << bar.bottom << ")";
        }
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(r, controls[j].r))
                << name << " and " << controls[j].kind << " " << controls[j].cell << " overlap";
        for (const Shown& t : texts)
            EXPECT_FALSE(overlap(r, t.r)) << name << " covers text " << t.cell;
    }
}

// The window takes the room the screen has across or down below the toolbar, not a small
// island in it.
inline void expect_uses_the_room(int window) {
    const platform::Rect room = platform::screen_available_bounds();
    const platform::Rect bar = platform::window_bounds(kFloatingToolbarWindow);
    const platform::Rect w = platform::window_bounds(window);
    EXPECT_TRUE(w.width() * 100 >= room.width() * 95 ||
                w.height() * 100 >= (room.bottom - bar.bottom - kTitleBar) * 95)
        << w.width() << " x " << w.height();
}

// The layout of `layer` saved while the screen shows it scaled is written as stored: the file
// is as it was.
inline void expect_save_keeps_the_stored_layout(int layer) {
    std::string path, before, after;
    ASSERT_EQ(folder_file_path(kDefaultFolder, gDBLayout_A[1], path), platform::kNoErr);
    ASSERT_EQ(platform::read_whole_file(path, before), platform::kNoErr);
    ASSERT_EQ(write_layout(0, layer), 0);
    ASSERT_EQ(platform::read_whole_file(path, after), platform::kNoErr);
    EXPECT_TRUE(before == after) << "the stored layout changed";
}

// A fixture of the real program run on each of the screens.
class OnScreens : public StarterProgram, public ::testing::WithParamInterface<Screen> {
protected:
    // The screen of this run set, and its name ("1024x768").
    std::string set_screen() {
        platform::test_set_screen_size(GetParam().width, GetParam().height);
        return screen_name(GetParam());
    }
};

} // namespace screens
