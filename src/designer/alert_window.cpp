// The No/Yes alert window (see alert_window.h).
#include "designer/alert_window.h"

#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/windows.h"

#include <algorithm>

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 120;
constexpr int kNo = 1;
constexpr int kYes = 2;

} // namespace

void MakeNoSheetWindow() {
    const int W = kNoYesAlertWindow;
    // A second call stops here, so the controls are never created twice.
    if (platform::window_exists(W)) return;
    const platform::Rect screen = platform::screen_available_bounds();
    // Centred across, with a third of the spare height above: a 1024 by 768 area puts the window
    // 332 from its left and 216 from its top. The max keeps the corner inside an area smaller than
    // the window.
    const int left = screen.left + std::max(0, (screen.width() - kWidth) / 2);
    const int top = screen.top + std::max(0, (screen.height() - kHeight) / 3);
    if (platform::create_window(W, platform::WindowKind::Dialog,
                                platform::make_rect(top, left, top + kHeight, left + kWidth),
                                "Alert Window") != 0)
        return;
    using platform::ControlKind;
    // Rectangles are top, left, bottom, right within the 360 by 120 window.
    platform::create_control(W, kNo, ControlKind::PushButton,
                             platform::make_rect(80, 160, 104, 250), "No");
    platform::create_control(W, kYes, ControlKind::PushButton,
                             platform::make_rect(80, 260, 104, 350), "Yes");
    platform::set_default_button(W, kNo);
}
