// Layout-designer operations that the Layout menu, the designer submenus and the palette pop-ups
// call, until the layout designer builds them; their owner replaces this file with the topics'
// headers.
#pragma once

#include "designer/document_layouts.h"  // receipt_layout, print_layout, likewise
#include "designer/field_value_lists.h" // MakeFieldList, which callers reached through here

#include <cstdint>
#include <string>

// Opens the layout size editor for the front window.
int LayoutEditor();
// Applies a colour theme to the window's layout.
int set_theme(int window, int16_t tab, int16_t mode);
// Gives all data fields (kind 0) or control buttons (kind 1) the look of `cell`.
int set_theme_current(int window, int16_t tab, int16_t kind, int16_t cell);
