// Layout-designer operations that the Layout menu, the designer submenus and the palette pop-ups
// call, until the layout designer builds them; their owner replaces this file with the topics'
// headers.
#pragma once

#include "designer/document_layouts.h"  // receipt_layout, print_layout, likewise
#include "designer/field_value_lists.h" // MakeFieldList, which callers reached through here
#include "designer/set_all.h"           // set_theme, which callers reached through here
