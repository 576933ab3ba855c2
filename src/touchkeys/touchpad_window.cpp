// The TouchPad window 18 (see touchpad_window.h).
#include "touchkeys/touchpad_window.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/tab_numbers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/window_placement.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"

namespace {

constexpr int kPadWindowHeight = 600;
constexpr int kPadWindowWidth = 900;
constexpr int kBackgroundCell = 75;
constexpr int kStartKeypad = 29;
constexpr int kRevertSource = 170;

constexpr int kSaveButton = 41;
constexpr int kStoreLayoutButton = 42;
constexpr int kRevertButton = 43;
constexpr int kLockFieldsButton = 44;

// Rows 0, 1 and 2 of the background cell hold red, green and blue, each narrowed to 16 bits.
platform::RGBColor background() {
    auto c = [](int row) { return uint16_t(color_at(kBackgroundCell, row, kTouchPadLayer)); };
    return platform::RGBColor{c(0), c(1), c(2)};
}

} // namespace

// Both ways in copy the department page to g_keypad_page before drawnewkeypad runs, so that the
// pad is drawn for the right page.
int TouchPad() {
    gactiveWnd = kTouchPadWindow;
    g_touchpad = 0;
    g_print_layout = 0;
    g_startkeypad = kStartKeypad;
    ErasePictures(kTouchPadWindowLayer);
    // The recorded state and the platform must both say that the window is there; if either says
    // no, it is created again.
    if (window_state(kTouchPadWindow) != kWindowClosed &&
        platform::window_exists(kTouchPadWindow)) {
        g_keypad_page = int16_t(g_department_touchpad);
        platform::select_window(kTouchPadWindow);
        drawnewkeypad(1);
    } else {
        platform::Rect r;
        SetWindowSize(0, kTouchPadWindow, r, kPadWindowHeight, kPadWindowWidth);
        // Without a stored size the window runs from 60,60 to 660 down and 960 across.
        if (r.empty()) r = platform::make_rect(60, 60, 60 + kPadWindowHeight, 60 + kPadWindowWidth);
        // A failed creation also returns 0, but leaves before the window is marked open and before
        // gAT changes; the globals set at the top keep their new values.
        if (platform::create_window(kTouchPadWindow, platform::WindowKind::Document, r,
                                    "TouchPad") != 0)
            return 0;
        g_windowopen_A[kTouchPadWindow] = kWindowOpen;
        g_keypad_page = int16_t(g_department_touchpad);
        platform::set_window_background(kTouchPadWindow, background());
        up::InstallMyWindowHandler(kTouchPadWindow);
        platform::show_window(kTouchPadWindow);
        platform::select_window(kTouchPadWindow);
        drawnewkeypad(1); // the redraw showing it causes
    }
    // button_touchpad hands gAT to write_layout and revert_layoutmode, so it must name this
    // window's layer once the window is up.
    gAT = kTouchPadLayer;
    return 0;
}

void next_pad_window_page() {
    // Page 999 goes to 1000 and 1000 stays. Only the number changes here; TouchPad copies it to
    // g_keypad_page when it next runs.
    if (g_department_touchpad < kLastPadWindowPage) ++g_department_touchpad;
}

int button_touchpad(int button) {
    switch (button) {
    case kSaveButton:
        queue_command(kFileMenu, kFileSave);
        break;
    case kStoreLayoutButton:
        // The layout is stored only while window 18 is in front, but view mode is queued either
        // way.
        if (platform::front_window() == kTouchPadWindow) (void)write_layout(0, gAT);
        queue_command(kLayoutMenu, kLayoutViewMode);
        break;
    case kRevertButton:
        revert_layoutmode(kRevertSource, gAT);
        queue_command(kLayoutMenu, kLayoutViewMode);
        break;
    case kLockFieldsButton:
        queue_command(kDocumentMenu, kDocumentLockFields);
        break;
    default:
        break;
    }
    return 0;
}
