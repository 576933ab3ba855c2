// The designer's typeface menus: size (1102, the palette's "Size"), style and alignment (1103,
// "Style") and font (1101); and the filling of every designer menu (1101-1105, 1110, and 105 and
// 110 of a cell's context menu) from the one table of their items, the string lists 11102-11110.
//
// Rows written for cell c on layer L: g_font_A row 0 font number, row 1 size (below 1: the
// default), row 2 style bits (1 bold, 2 italic, 4 underline, 8 outline, 16 shadow, 32 condense,
// 64 extend; above 20 drawn in the default style); g_cell_A row 2 the bottom (grown by a size);
// g_wfield_A row 2 the alignment code (1 left, 2 centre, 3 right).
#pragma once

#include <cstdint>

// The style menu's running style, shared by every cell: bold then italic is bold italic.
inline int16_t gStyle = 0;
// The style last written to a single cell by the style menu (the window's button 103 repeats it).
inline int16_t g_fontstyleselected = 0;

// Fills a designer menu (1101-1105, 1110, 105 or 110), creating it when missing: the font menu
// from the installed fonts, the others from their string list; "-" entries are separators.
void fill_designer_menu(int16_t menu);
// Creates and fills the palette's menus 1101-1105 and 1110.
void build_designer_menus();

// Size item: writes the size into g_lastcell (grown to fit) and, in select-all mode, the
// selected cells (not grown). Returns 0.
int MenuSize(int16_t item, int16_t layer);
// Style items 1-8 (plain, then toggled bits) and alignment items 10-12. Returns 0.
int MenuStyle(int16_t item, int16_t layer);
// Font item: the registry's number of the item's font name. Returns 0.
int MenuFont(int16_t item, int16_t layer);

// Sets every global above back to its value at program start.
inline void reset_cell_styles() {
    gStyle = 0;
    g_fontstyleselected = 0;
}
