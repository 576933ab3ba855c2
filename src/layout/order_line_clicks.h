// Clicks on the order lines and on data fields.
//
// A click in the order lines area (data cell 101 of the order tab) becomes a line and a grid
// column (whatcolumn, run by the click test); the column decides: select the line with the lines
// that belong to it, open the line menu, edit a price, or open the line for editing. A click on a
// data field of windows 1-5 goes to ClickEdit, which refuses fields that may not change, opens a
// field for editing and handles a few fields of the order and home tabs itself.
//
// A column is hit only strictly inside its edges: a click on a boundary hits none.
#pragma once

#include "platform/geometry.h"

#include <cstdint>

// The row of the order line last clicked (left and right are the lines area's edges).
inline platform::Rect g_lineselected;

// The line and column under the last click in the order lines area, and what the column does.
// Returns 0.
int whatcolumn();
// Gives the lines that belong to line `line` (1-200) its selection: a seat's lines, or an item
// line's modifier ("**") and note (quantity 0) lines. Returns 0.
int evaluate_selected_line(int line);
// The edit click on the order lines area. Returns 0.
int handle_repeating_list_clicks();
// The edit click on data field g_lastcell of the front window; the argument is not used.
// Returns 0.
int ClickEdit(int16_t mode);
// The keypad goes back to its main page (without saving the order). Returns 0.
int OrderMainPage();
// The order line under the last click in the order lines area of tab `tab`; below 1 for none.
int click_repeating_line(int tab);

// Sets every global above back to its value at program start.
inline void reset_order_line_clicks() {
    g_lineselected = {};
}
