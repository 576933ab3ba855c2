// The designed-layout state that the drawing helpers and the layout records share with the
// layout engine and the designer: the layer and cell being worked on, the print form and layout
// format in use, and the flags a click or a drag leaves for the next redraw.
#pragma once

#include "platform/geometry.h"

#include <cstdint>

// Non-zero while a printed form is being laid out.
inline int16_t g_print_layout = 0;
// The table labels print from: 1 items, 2 contacts, 3 orders.
inline int16_t g_labeldatabase = 0;

// 1 when the last click found a control button's cell (hit testing sets it).
inline int16_t g_controlrect_clicked = 0;
// Screen state of the layout engine that a tab switch resets.
inline int16_t g_offset_vertical = 0;       // vertical scroll offset of the order lines
inline int16_t g_control_cell_inverted = 0; // control cell drawn inverted
inline int16_t g_layout_format = 0;         // layout format of the printed form in use
inline int16_t g_print_form = 0;            // print form of the window in front

// Layout format of the document window: 1 print form, 3 labels, 4 reports.
inline int16_t gLayoutFormat = 0;
// 1 when a layout-mode drag moved fields and the window must be redrawn.
inline int16_t g_update_window = 0;

inline platform::RGBColor gRGB; // the last picked colour

inline int16_t g_the_layer = 0;  // the layout layer being designed, 0-199
inline int16_t g_lastcell = 0;   // the clicked cell, 0-199
inline int16_t g_Select_all = 0; // 1 = apply to every selected cell

// Cell that a context click hit.
inline int16_t g_cell_clicked = 0;
// Index of the focused field of an entry window, advanced by Tab.
inline int16_t g_edit_tab_field = 0;
inline int16_t g_activelistwindow = 20; // layout layer that holds the report columns
inline int16_t g_background = 75;       // layout cell carrying the window background
inline int16_t g_arialfont = 0;         // font number of the Arial family
inline int16_t g_dfont = 0;             // default font (the Arial family)
inline int16_t g_dsize = 12;            // default size
inline int16_t g_dstyle = 0;            // default style (plain)

// Defaults of the layout engine and the designer, set once by start-up.
inline int16_t g_repeat_field = 80;     // the row template cell of the order lines area
inline int16_t g_fieldoffset = 1;       // offset of a field from its cell
inline int16_t g_fieldoffrect = 5;      // inset of a field rectangle
inline int16_t g_fontsizeselected = 14; // font size chosen in the layout designer
inline double gShrink = 0.04;           // shrink step of fitted text
inline int16_t g_grid_color_rect = 73;  // layout cell carrying the grid colour
inline int16_t g_label_field = 74;      // layout cell carrying the label colours
inline int16_t g_command_layer = 0;     // 1 while the layout designer works on control buttons
inline int16_t g_dolocations = 0;       // the preferences' locations choice
// The item list area beside the order lines: top 150, the sides of cell 79 of the order controls.
inline platform::Rect gList{150, 0, 0, 0};

// Sets every global above back to its value at program start.
inline void reset_design_state() {
    g_print_layout = 0;
    g_labeldatabase = 0;
    g_controlrect_clicked = 0;
    g_offset_vertical = 0;
    g_control_cell_inverted = 0;
    g_layout_format = 0;
    g_print_form = 0;
    gLayoutFormat = 0;
    g_update_window = 0;
    gRGB = {};
    g_the_layer = 0;
    g_lastcell = 0;
    g_Select_all = 0;
    g_cell_clicked = 0;
    g_edit_tab_field = 0;
    g_activelistwindow = 20;
    g_background = 75;
    g_arialfont = 0;
    g_dfont = 0;
    g_dsize = 12;
    g_dstyle = 0;
    g_repeat_field = 80;
    g_fieldoffset = 1;
    g_fieldoffrect = 5;
    g_fontsizeselected = 14;
    gShrink = 0.04;
    g_grid_color_rect = 73;
    g_label_field = 74;
    g_command_layer = 0;
    g_dolocations = 0;
    gList = {150, 0, 0, 0};
}
