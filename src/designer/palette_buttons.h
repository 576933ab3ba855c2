// The layout palette's cell buttons 400-426: alignment and style (through the style menu), the
// Font panel, background and text colour, entry formats (through the attribute menu), the colour
// swap, and copy, paste and undo of cells.
#pragma once

// Performs cell button `button` (400-426) on g_lastcell, or the selection, of the clicked cell's
// layer. Returns 0.
int set_cell_defaults(int button);
