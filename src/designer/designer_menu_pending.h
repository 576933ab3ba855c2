// Placeholder for the designer's Select All, until the layout designer builds it; its owner
// replaces this file with the topic's header.
#pragma once

// Selects every field of a layout layer.
int select_all_fields(int layer);
