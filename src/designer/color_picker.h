// The layout designer's colour picker: asks for a colour and writes it into the cells being
// designed (the text colour or the background colour, of one cell or of every selected cell).
#pragma once

#include "common/design_state.h"
#include "platform/geometry.h"

#include <array>
#include <cstdint>

inline int32_t g_red = 0;       // red component of the last picked colour (16-bit value)
inline int32_t g_green = 0;     // green component
inline int32_t g_blue = 0;      // blue component
inline int16_t g_forecolor = 0; // 1 the text colour is being set, 0 the background colour
// Per cell 0-199: [0] the data cell is selected, [1] the control cell is selected, [2] spare.
inline std::array<std::array<int16_t, 3>, 200> g_selected_cell_A{};

// Asks for a colour, starting from the clicked cell's colour on layer `layer`; unless cancelled
// it is applied through ColorValues. 1 when a colour was applied, 0 when cancelled.
int ColorPicker(int16_t layer);
// Writes the colour into the cells being designed and asks for a redraw. Returns 0.
int ColorValues(const platform::RGBColor& rgb);

// Sets every global above back to its value at program start.
inline void reset_color_picker() {
    g_red = 0;
    g_green = 0;
    g_blue = 0;
    g_forecolor = 0;
    g_selected_cell_A = {};
}
