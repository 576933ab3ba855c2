// Layout-designer operations that the control handler calls, until the designer is built.
#pragma once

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
// Draws cell `cell` of the active tab's layer as a Code 39 barcode of `text` (empty: the cell's
// field value).
int print_a_barcode(int16_t cell, const std::string& text);
