// Scrolling the order lines and the order tab's touch-key pad, and fading the message window.
//
// ScrollOrder and ScrollKeyPad are tracking loops: they run inside the mouse-down handling, poll
// the button themselves and wait between steps, and they stop when the button is released, at
// their limits, or when window 1 is no longer in front. Nothing else runs meanwhile.
#pragma once

#include <cstdint>

// Milliseconds between steps of the tracking loops.
constexpr int kScrollDownMs = 90;
constexpr int kScrollUpMs = 30;
constexpr int kPadForwardMs = 140;
constexpr int kPadBackMs = 20;
// The last pad offset from which the pad still pages forward.
constexpr int32_t kLastPadOffset = 99;

// One line down or up (the arrow keys).
int scroll_order_down();
int scroll_order_up();
// Lines down (1) or up (0) while the mouse button stays down.
int ScrollOrder(int16_t direction);
// Pad steps forward (1) or back (0) while the mouse button stays down.
int ScrollKeyPad(int16_t direction);
// Sets the message window's opacity; 0 or less closes it. Result 0.
int fadewindow(double alpha);
// Shows the progress window 121.
int show_my_progress_sheet();
