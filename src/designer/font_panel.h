// The Font panel applied to layout cells, list columns and touch keys: each choice the user
// makes in the panel (a face: family and style; a size; a text colour) goes to the clicked cell,
// or every selected cell, of the window being designed.
//
// A size s writes s into the cell and grows a data field to its line height s + s / 2 (cell 80,
// the line list's row, always takes it; cells 35 and 36 and control buttons keep their height).
#pragma once

#include "platform/events.h"

// Applies a font-panel choice (the event's data: platform::FontSelection) and redraws the front
// window when anything changed. Returns 0.
int set_font(const platform::Event& event);
// The line height of a size: s + s / 2.
int line_height(int size);
