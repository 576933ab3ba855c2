// Layout-engine operations the shell calls before hit testing, context menus, label setup and
// printing are built.
#pragma once

#include "layout/backdrop_and_palettes.h" // the surfaces, which callers reached through here
#include "layout/label_setup.h"           // keypress_label_setup
#include "layout/remote_printing.h"       // finish_printing
#include "shell/color_picker.h"           // g_lastcell, defined with the designer's picker state

#include <cstdint>
#include <string>

// Hit-tests the last mouse-down in the front window; records the cell in g_lastcell.
int mouse_is_where();
// Hover and press feedback for the cell under the pointer.
int mouse_in_cell();
// The release of a recorded press (runs the control released on).
int handle_mouse_up();
// Shows the context menu of the window at the click point and carries out the choice.
int HandleContextMenu(int window);
