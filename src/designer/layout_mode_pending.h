// Placeholder for layout-designer state and operations that the layout records and the event
// routing use, until the designer is built.
#pragma once

#include "common/design_state.h"

#include "shell/color_picker.h" // g_Select_all, defined with the designer's picker state

#include <cstdint>

// Rebuilds the layout editor's field and command menus for a layer.
int buildmenus(int layer);
// Moves the selected fields of a layer to their dragged place.
int move_fields(int layer, int mode);
// Marks the cells inside the selection area as selected.
int select_fields(int layer, int mode);
// Frames the selection rectangle gt13 in yellow, then sets the pen back to black.
void draw_selection_frame();
