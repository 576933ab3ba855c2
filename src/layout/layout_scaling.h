// Scaling a designed layout by a percentage.
//
// Scaling always starts from an unscaled copy, so repeated scalings never pile up truncation:
// layers 50 (data) and 60 (controls) hold the latest unscaled copy (layer 50 is also the layout
// designer's undo copy, so an Undo after scaling gives the unscaled layout back), and layers
// L + 50 and L + 60 the first unscaled copy ever taken of layout L (cell 120's top on layer
// L + 50 is 1 once it exists; it is never overwritten). After a scaling of layout L, cell 120's top
// on layer L + 10 holds the scale in percent.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>

// Keeps the unscaled copy of layout `layer` in layer `keepLayer` (50) and, the first time, in
// layer keepLayer + layer. Nothing for a layer below 1. Returns 0.
int store_size(int16_t keepLayer, int16_t layer);
// Scales layout fromLayer (50, or L + 50) by `percent` into layout `layer` and asks for a
// redraw. Returns 0.
int adjust_size(int16_t fromLayer, int16_t layer, double percent);

// The designed layouts on this screen. The selling window's layouts (the order, purchase order
// and home tabs) and the payment window's are drawn for one screen; on another they are shown
// scaled, from an unscaled base copy (layers L + 50 and L + 60), to what the usable area holds
// below the menu bar strip, both ways. A layout's design size is what its shown cells span with
// their smallest margin on the far side too, so it does not depend on saved window positions.
// The selling window takes the percent that fits the order layout (larger screens included: the
// room is used); the payment window takes it too on a larger screen, and on a smaller one it is
// made smaller only as far as it must be to fit, so its buttons stay finger-sized. The item and
// contact windows open at the size their layouts are drawn for where the room holds it, and are
// scaled down into the room where it does not. Within a few percent of the design a layout is
// shown as drawn. Layout mode works on the layouts as stored.

// The percent of each layer 0-9 as shown now (100: as stored; 0: not scaled yet, also 100).
inline std::array<int16_t, 10> g_shown_layout_percent_A{};
// Per layer 0-9: 1 while it is put back to its stored cells for a write.
inline std::array<int16_t, 10> g_unscaled_for_write_A{};
// The percent the order layout fits the screen at (set at start-up, 100 before).
inline int16_t g_screen_layout_percent = 100;
// The screen rectangle the floating toolbar keeps for itself while it is shown at its full
// length (its frame included); empty while it is closed, hidden or collapsed.
inline platform::Rect g_toolbar_room{};

// The percent that fits a design of the given size into a usable area, at least 50; 100 within
// a few percent of it and without a design size.
int16_t fitted_layout_percent(int usable_width, int usable_height, int design_width,
                              int design_height);
// The size, as a rectangle at 0, 0, that the shown cells of layout `layer` (data and control
// layers, as stored) span, with their smallest left or top margin added on the far side.
platform::Rect layout_design_size(int16_t layer);
// The usable area of the main screen windows open in (below the menu bar strip and the top
// margin windows keep), clear of the floating toolbar while it keeps its room.
platform::Rect window_room();
// What is left of `room` beside `bar`: the largest of the parts above, below, left and right
// of it, a window's title bar kept clear below a bar above it. `room` as it
// is when the bar lies outside it.
platform::Rect room_beside(const platform::Rect& room, const platform::Rect& bar);
// Sets g_screen_layout_percent for the main screen and shows the layouts already read at it.
void measure_screen_layout_percent();
// The floating toolbar now keeps `bar` for itself (empty: none): the layouts are measured again
// for the room left, and the selling and payment windows open now are fitted into it. Returns 0.
int set_toolbar_room(const platform::Rect& bar);
// The percent a window drawn at the given size is shown at: the screen's percent on a larger
// screen, and on a smaller one only as much less as it must be to fit the window room.
int16_t window_percent_for(int design_width, int design_height);
// The percent window `window`'s layouts are shown at (100 for windows that are not scaled).
int16_t window_layout_percent(int window);
// The rectangle of window 1 or 5 when its layouts are scaled: the design size at that percent
// in the window room, centred across it; false when the window is shown as stored.
bool scaled_window_rect(int window, platform::Rect& rect);
// The rectangle of the item or contact window: its layout's design size at the window's percent
// (never more than as drawn, and less only as far as the window room needs), moved into the room
// from where `rect` puts it. `rect` itself for other windows.
platform::Rect record_window_rect(int window, const platform::Rect& rect);
// The largest a window's smallest size may be: its scaled size, else the window room.
platform::Rect window_size_limit(int window);
// Layout `layer` was just read as stored: it is shown at its window's percent. Other layers
// are left as they are. Returns 0.
int scale_read_layout(int16_t layer);
// The same for a layout held as stored (after layout mode); a scaled one stays as it is.
int scale_layout_to_screen(int16_t layer);
// Puts a scaled layout back to its stored cells (layout mode, saving). Returns 0.
int unscale_layout(int16_t layer);
// The write guard of the layout files (g_layout_write_guard): a scaled layout is written as
// stored, and shown scaled again after.
void keep_stored_layout_on_write(int layer, bool before);

// Sets every global above back to its value at program start.
inline void reset_layout_scaling() {
    g_shown_layout_percent_A.fill(0);
    g_unscaled_for_write_A.fill(0);
    g_screen_layout_percent = 100;
    g_toolbar_room = {};
}
