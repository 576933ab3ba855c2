// Scrolling and fading (see order_scrolling.h).
#include "orders/order_scrolling.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "layout/window_closing.h"
#include "orders/add_item.h"
#include "orders/order_lines_area.h"
#include "orders/order_window_redraw.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchkeys_state.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Moves the visible part of the order lines and of the touch pad while the mouse button is held,
// and fades out the message window. Order scrolling changes g_start_line and repaints only the
// lines; pad scrolling changes gTPoffset and redraws the whole selling window. Both stop when
// another window comes to the front.
constexpr int kPadWindowLayer = 18;
constexpr int kDefaultFadeStep = 1; // hundredths

bool selling_window_in_front() {
    return platform::front_window() == kSellingWindow;
}

void wait_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void repaint_lines() {
    // Without a drawing port nothing is painted, but the caller has already moved g_start_line, so
    // the next redraw shows the new position.
    if (!platform::set_port_window(kSellingWindow)) return;
    print_repeating_list(gAT);
    platform::flush_window(kSellingWindow);
}

int32_t pad_step() {
    // A pad with one row moves key by key, a taller one by a full row: 3 rows of 5 columns give 5.
    // The minimum of 1 keeps an unset column count from producing a step of 0.
    return gTKrow == 1 ? 1 : std::max<int32_t>(gTKcol, 1);
}

void pad_page_turn() {
    g_control_cell_inverted = 0;
    g_controlrect_clicked = 0;
    ErasePicture(int16_t(gTKLastArrow + 1), kPadWindowLayer);
    ErasePicture(gTKLastArrow, kPadWindowLayer);
}

} // namespace

int scroll_order_down() {
    // The last line can be scrolled to the top but not past it. With five lines g_next_item_to_add
    // is 6, so g_start_line stops at 4; on an empty order it is 1 and nothing moves.
    if (!selling_window_in_front() || g_start_line >= g_next_item_to_add - 2) return 0;
    g_addingitems = 0;
    ++g_start_line;
    repaint_lines();
    return 0;
}

int scroll_order_up() {
    if (!selling_window_in_front() || g_start_line < 1) return 0;
    g_addingitems = 0;
    --g_start_line;
    repaint_lines();
    return 0;
}

int ScrollOrder(int16_t direction) {
    if (direction == 1) {
        // The body runs before the button is tested, so a short click still moves one line. The
        // limit is repeated in the condition to end the loop at the last line while the button
        // stays down.
        do {
            wait_ms(kScrollDownMs);
            scroll_order_down();
        } while (MouseIsDown() != 0 && selling_window_in_front() &&
                 g_start_line < g_next_item_to_add - 2);
    } else {
        do {
            wait_ms(kScrollUpMs);
            scroll_order_up();
        } while (MouseIsDown() != 0 && selling_window_in_front() && g_start_line > 0);
    }
    return 0;
}

int ScrollKeyPad(int16_t direction) {
    pad_page_turn();
    // Fixed for the whole press, so each repeat moves by the same amount.
    const int32_t step = pad_step();
    do {
        if (direction == 1) {
            wait_ms(kPadForwardMs);
            // The limit is tested before the step is added, so the offset may end up to one step
            // beyond kLastPadOffset.
            if (selling_window_in_front() && gTPoffset <= kLastPadOffset) {
                gTPoffset = int16_t(gTPoffset + step);
                print_window(kSellingWindow);
                platform::flush_window(kSellingWindow);
            }
        } else {
            wait_ms(kPadBackMs);
            // Needs a full step to go back: with a step of 5, offset 10 goes to 5, then to 0, and
            // stays there. The loop itself runs until the button is released.
            if (selling_window_in_front() && gTPoffset >= step) {
                gTPoffset = int16_t(std::max<int32_t>(gTPoffset - step, 0));
                gDontAdd = 1;
                print_window(kSellingWindow);
                platform::flush_window(kSellingWindow);
            }
        }
    } while (MouseIsDown() != 0 && selling_window_in_front());
    return 0;
}

int fadewindow(double alpha) {
    if (window_state(kMessageWindow) == kWindowClosed || !platform::window_exists(kMessageWindow))
        return 0;
    platform::set_window_opacity(kMessageWindow, float(alpha));
    // The last step of a fade: the window is closed and the fade state put back, including the
    // step of 0.01, so the next message starts afresh.
    if (alpha <= 0) {
        CloseWindow(kMessageWindow);
        g_windowopen_A[kMessageWindow] = kWindowClosed;
        g_showmessage = 0;
        g_fadeon = 0;
        g_fade = 0;
        gLastTickfade = 0;
        g_fade_amount = kDefaultFadeStep / 100.0;
        if (g_change_amount != 0) g_change_amount = 0;
    }
    // The window the message stood beside keeps the keyboard focus.
    if (window_state(g_in_window) != kWindowClosed && platform::window_exists(g_in_window)) {
        // Asked for after a possible close, so it names the window that is in front now.
        const int front = platform::front_window();
        if (front != 0) platform::select_window(front);
    }
    return 0;
}

int show_my_progress_sheet() {
    // Only brings an existing progress window forward; it does not create one.
    if (platform::window_exists(kProgressWindow)) platform::select_window(kProgressWindow);
    return 0;
}
