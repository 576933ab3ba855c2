// The Field Selector (window 17) and add_field, the one routine that places a cell.
//
// Every cell of a layout exists whether shown or not: placing a cell gives it a rectangle in the
// window; a removed cell has -200 in its four edges. The selector lists cells 1-100 of the data
// layer and (with window 1 in front) of the control layer, marking which are placed.
#pragma once

#include <cstdint>
#include <string>

// The cell whose look new cells copy (0 none); add_field takes it from the clicked cell.
inline int16_t g_copy_this_cell = 0;
// Left edge of cells added to a printed form or label layout (forced into its range on use).
inline int16_t g_addnewfieldposition = 0;

constexpr int kFieldSelectorDataList = 1701;
constexpr int kFieldSelectorControlList = 1702;
constexpr int kRemovedEdge = -200; // all four edges of a removed cell

// Opens the Field Selector, or rebuilds its lists (without the placed cells) when it is open.
int BuildLayoutWnd();
// A data row chosen (add 0) or added (add non-zero) from list 1701; returns 0.
int button_field_selector(int add, int list);
// The same for a control row of list 1702; returns 0.
int button_control_selector(int add, int list);
// Places cell `field` (1-100) of the data layer (g_command_layer 0) or control layer (1) of gAT;
// (x, y) is the point where it is wanted, (0, 0) for none. Returns 0.
int add_field(int16_t field, int16_t x, int16_t y);
// The row text of cell n: "##" number, the placed mark, the label.
std::string field_selector_row(int cell, int layer, bool control);

// Sets every global above back to its value at program start.
inline void reset_field_selector() {
    g_copy_this_cell = 0;
    g_addnewfieldposition = 0;
}
