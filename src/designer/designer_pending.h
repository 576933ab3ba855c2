// Layout-designer operations that the control handler calls, until the designer is built.
#pragma once

#include "designer/barcode_cells.h" // print_a_barcode, which callers reached through here
#include "platform/events.h"

#include <cstdint>
#include <string>

// Applies a choice of the font panel (the event's data: platform/font_panel.h) to the cells being
// designed. Returns 0.
int set_font(const platform::Event& event);

// Shows the help tag of a cell ("Data - " or "Control - ", its label and number).
int makehelptag(int16_t h, int16_t v, int16_t cell, int16_t layer);
// Performs a button of the layout palette (4300-4325).
void buttonsLayout(int button);
