// Layout-designer operations that the control handler calls, until the designer is built.
#pragma once

#include "designer/barcode_cells.h" // print_a_barcode, which callers reached through here
#include "designer/help_tags.h"     // makehelptag, likewise
#include "platform/events.h"

#include <cstdint>
#include <string>

// Applies a choice of the font panel (the event's data: platform/font_panel.h) to the cells being
// designed. Returns 0.
int set_font(const platform::Event& event);

// Performs a button of the layout palette (4300-4325).
void buttonsLayout(int button);
