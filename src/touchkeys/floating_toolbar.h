// The floating windows of the touch screen: the on-screen keyboard's palette (window 39), opened
// and placed next to the field being typed into, and the floating toolbar (window 41), a grid of
// command buttons standing in for the menu bar, shown, removed and zoomed.
#pragma once

#include "platform/geometry.h"

#include <cstdint>

constexpr int kNumberPadWidth = 322;
constexpr int kNumberPadHeight = 270;
constexpr int kKeyboardWidth = 1260;
constexpr int kKeyboardHeight = 256;
constexpr int kLowestPaletteTop = 45;

// 1 while the floating toolbar is collapsed.
inline int16_t g_toolbar_zoom = 0;
// Elsewhere: g_no_toolbar, gTBorientation and gTBwidth (common/toolbar_state.h).

// Opens the keyboard palette (39) when closed and asked for (g_keyboard_on), shows it when
// hidden, closes it when open. Result 0.
int FloatingWindow(int window);
// Shows the floating toolbar when it is closed, removes it when it is open. Result 0.
int TBIcons();
// The floating toolbar's zoom box: mode 1 (layout mode) zooms to its full length, 0 collapses an
// expanded toolbar (closing all windows) or expands a collapsed one. Result 0.
int zoomToolBar(int mode);
// A window was moved by hand: a toolbar keeping its room measures it again where it now is, so
// the windows placed afterwards stay clear of it. Result 0.
int toolbar_moved();

// What the keyboard palette is placed by: the window in front and, when a field is being
// edited, that field's cell rectangle.
struct KeyboardPlacement {
    int window = 0;            // the window in front (A)
    platform::Rect bounds;     // its content bounds
    bool toolbar = false;      // windows 1-3: it shows its toolbar
    bool field = false;        // a field is being edited
    platform::Rect field_rect; // its cell rectangle
    bool order_line = false;   // window 1, order tab, field 43 or 44
    int order_line_bottom = 0; // the bottom of the selected order line
    platform::Rect screen;     // the available area of the screen holding A
};
// The palette's rectangle for a keyboard type (0 QWERTY, 1 number pad).
platform::Rect keyboard_palette_rect(int type, const KeyboardPlacement& at);

// Sets every global above back to its value at program start.
inline void reset_floating_toolbar() {
    g_toolbar_zoom = 0;
}
