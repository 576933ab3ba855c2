// Button dispatch: every control hit (dialog event kind 1) and every button press a command
// replays ends in handlebuttons.
//
// Buttons are numbered per window, mostly from the window number x 100, but several ranges are
// shared by all windows (the layout palette 4300-4325, the on-screen keyboard 3901-3962, the
// toolbar 9001-9023, the appearance buttons 301-350 and 400-426) and the preferences window uses
// the preference numbers themselves. So the dispatcher routes in stages, by number first and then
// by the window in front, and each stage may act:
//   stage 1  by number (list window, label window, quantity, layout scale, report browser, palette)
//   stage 2  by front window (report window 31, Assign Printers 99, report browser 61)
//   stage 3  by number (list and order-list buttons, upload window, preference buttons)
//   stage 4  components window 63
//   stage 5  by number (field labels, components, options, touch-key setup, Field Selector,
//            on-screen keyboard, appearance buttons, toolbar, list Return)
//   stage 6  by front window (each window's own button handler)
//   stage 7  Add to Order 19 and the preferences window 6
// Buttons 1703-1706 belong to both the order list 33 and the Field Selector 17: a press is routed
// by the window that is in front, so neither window takes the other's press.
//
// Each stage is a routing table (routing_table.h) walked by the window in front and the number.
//
// Handlers only record, call the owning window's button handler or queue a command; long work
// runs from the queue on the next loop pass.
#pragma once

#include <cstdint>

// Routes one button press. Returns 0.
int handlebuttons(int16_t button);
// The toolbar, palette-style and layout-mode buttons shared by the record windows. Returns 0.
int button_click(int16_t button);
