// What the shell reached through here before hit testing, context menus, label setup and printing
// were built; the topics' headers now declare it.
#pragma once

#include "layout/backdrop_and_palettes.h" // the surfaces, which callers reached through here
#include "layout/context_menus.h"         // HandleContextMenu
#include "layout/hit_testing.h"           // mouse_is_where, mouse_in_cell
#include "layout/label_setup.h"           // keypress_label_setup
#include "layout/mouse_release.h"         // handle_mouse_up
#include "layout/remote_printing.h"       // finish_printing
#include "shell/color_picker.h"           // g_lastcell, defined with the designer's picker state

#include <cstdint>
#include <string>
