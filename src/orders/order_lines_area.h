// The order lines area: the scrolling grid of order lines inside a designed layout (the selling
// window's layer 3, the customer-facing window's layer 7, the payment window's layer 4 where the
// rows are payments, and every printed form that lists lines).
//
// Three cells define it, so a user who moves or sizes them in layout mode changes the list:
// cell 80 of the data layer is the row template (its height the row height, its width the
// line-number column), cell 79 of the control layer is the frame (its top is where the rows
// start, its sides the list's sides, its bottom the list's bottom when it lies inside the
// window), and the grid columns 40-57 of the data layer show the row table's columns.
//
// The geometry is recomputed by every paint into the globals below, which hit testing, scrolling
// and the printed page read until the next paint. Invariants after print_grid_calcsize:
//   - g_line_height >= 6 and 1 <= g_line_fit <= 200 whenever rows fit at all (never above 200,
//     so no reader indexes g_position_A past its last row);
//   - g_position_A[r] = g_line_height * r + g_start_invoice_pos for r = 1..200;
//   - g_invoice_area is just past the last row that fits.
// The same code draws on screen and on paper; g_print switches the few differences.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>

constexpr int kLastOrderLine = 200; // lines 1-200 of the invoice list
constexpr int kGridRecords = 40;    // column records of g_row_A

// Row height of the lines area.
inline int16_t g_line_height = 0;
// y of the top of row 1.
inline int16_t g_start_invoice_pos = 0;
// Entry r (1-200): y of the bottom of row r.
inline std::array<int16_t, kLastOrderLine + 1> g_position_A{};
// Whole rows that fit (at most 200).
inline int16_t g_line_fit = 0;
// y just past the last row that fits.
inline int16_t g_invoice_area = 0;
// Height available for rows.
inline int16_t g_total_height = 0;
// Height of the order's lines (a printed form's frame grows by it).
inline int16_t g_order_height = 0;
// y just past the order's lines; the headings drawer sets it to g_invoice_area.
inline int16_t g_bottom_of_invoice = 0;
// Bottom of the heading band.
inline int16_t g_bottom_invoice = 0;
// Top of the row template cell 80.
inline int16_t g_top_of_invoice = 0;
// Right edge of the list (cell 79 of the control layer).
inline int16_t g_right_invoice = 0;
// Grid columns whose lines were drawn, and the x of the line right of the line-number column.
inline int16_t g_grid_col = 0;
inline int16_t g_first_column_line = 0;
// Row height as the column bookkeeping keeps it.
inline int16_t g_xpos = 0;
// Column records 1-40 of five words: words 1 and 3 are a drawn column's left and right edge.
inline std::array<std::array<int16_t, 5>, kGridRecords + 1> g_row_A{};
// Minus the number of lines the current printout leaves out (0 on screen).
inline int16_t g_offsetlines = 0;
// While printing: the first line of the current page, the lowest y drawn, and the lines left out
// so far on this page.
inline int16_t g_start_print_line = 0;
inline int16_t g_last_print_line = 0;
inline int16_t g_subtractline = 0;
// While printing: the second rows taken so far by descriptions too long for their column.
inline int16_t g_wrapped_rows = 0;
// Sum of the amounts of the payment rows drawn on the payments tab.
inline double g_payment_total = 0;
// Rightmost column edge of the last headings pass, and the heading band's top before it was
// lowered.
inline int16_t g_maxrepeatinglist_right = 0;
inline int16_t g_top_line = 0;
// Cleared by every headings pass.
inline int16_t g_line_scroll = 0;
// The background colour of the cell drawn last.
inline platform::RGBColor gRGBcopy{};
// The form layer being printed or shown in layout mode (the form number + 90).
inline int16_t g_formprint = 0;

// Computes the geometry above for data layer `layer`.
void print_grid_calcsize(int16_t layer);
// Paints the lines area of data layer `layer` into the current port (window or page).
void print_repeating_list(int16_t layer);

// Sets every global above back to its value at program start.
inline void reset_order_lines_area() {
    g_line_height = 0;
    g_start_invoice_pos = 0;
    g_position_A = {};
    g_line_fit = 0;
    g_invoice_area = 0;
    g_total_height = 0;
    g_order_height = 0;
    g_bottom_of_invoice = 0;
    g_bottom_invoice = 0;
    g_top_of_invoice = 0;
    g_right_invoice = 0;
    g_grid_col = 0;
    g_first_column_line = 0;
    g_xpos = 0;
    g_row_A = {};
    g_offsetlines = 0;
    g_start_print_line = 0;
    g_last_print_line = 0;
    g_subtractline = 0;
    g_wrapped_rows = 0;
    g_payment_total = 0;
    g_maxrepeatinglist_right = 0;
    g_top_line = 0;
    g_line_scroll = 0;
    gRGBcopy = {};
    g_formprint = 0;
}
