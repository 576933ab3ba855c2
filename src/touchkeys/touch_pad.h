// The touch pad: a page of the keypad file drawn as a grid of keys inside a designed area of the
// order window (area cell 100) or of the TouchPad window 18 (area cell 75), and window 18 itself.
//
// Every draw lays the key cells out again on layer 18, the plane touches are hit-tested against:
// cell first + i gets the rectangle of slot i, and every cell of an earlier, larger grid is
// cleared, so a touch can only reach a key that is shown. The pad keeps no state of its own
// beyond the shared globals (touchkeys_state.h) and its image (below); keys are read through
// pad_entry only.
//
// The pad's image: a draw that would show exactly what the last draw of the same pad showed
// (same keys, looks, sizes, pictures and state) copies the kept image instead of drawing every
// key again; the result is pixel-equal to a full draw by construction, since the image is what
// the last full draw produced on the same background.
#pragma once

#include <cstdint>
#include <string>

// Entry `entry` of the keypad file as the pad reads it (empty beyond the file).
std::string pad_entry(int32_t entry);
// Writes entry `entry` of the keypad file (a page's grid size after a find-all).
void set_pad_entry(int32_t entry, const std::string& text);

// Draws page `page` as a pad into the current port: keys from entry page × 100 + first
// (+ gTPoffset; page 1's keys while g_keypad_page is 0), bounded by cell `area` of layer 13
// whose look every key takes; the rectangles of cells 1-100 of `layer` and `layer` + 10 are
// cleared first. mode 0 (the grid) is the only mode. Result 0.
int NewKeypad(int16_t first, int16_t area, int16_t mode, int16_t layer, int16_t page);
// Draws window 18 and its pad (full 1: repainted from scratch). Result 0.
int drawnewkeypad(int full);

// The grid NewKeypad lays out for a page in an area (what the last draw computed); exposed for
// the benchmarks and tests of the layout rules.
struct PadGrid {
    int rows = 0, columns = 0;
    int key_height = 0, key_width = 0;
    int slots = 0;      // key slots drawn, the extra (arrow) slot included
    bool extra = false; // more keys are defined than the grid holds
};
const PadGrid& last_pad_grid();

// Forgets the pad's kept image, so that the next draw is a full one.
void forget_pad_image();
// Draws taken from the kept image since start (tests and benchmarks read it).
inline int32_t g_pad_image_reuses = 0;
// Set by a pad draw in a limited redraw when the pad was to change: the window is to be drawn
// whole (the redraw clears it).
inline bool g_pad_missed_by_limit = false;

// Sets every global above back to its value at program start.
inline void reset_touch_pad_drawing() {
    g_pad_image_reuses = 0;
    g_pad_missed_by_limit = false;
    forget_pad_image();
}
