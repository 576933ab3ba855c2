// The layout engine's shared drawing state: the flags a window drawer or print job sets before
// drawing cells, and what the cell drawers leave behind for the next step (hit testing, the
// label drawer, the printed page).
//
// Every field is written on the main thread only, by the drawers, the print job and hit testing.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>

// 1 while a print job draws (the cell drawer then draws for paper: gAA = 0).
inline int16_t g_print = 0;
// 1: the next cell drawn skips its label, once; the cell drawer clears it after every label step.
inline int16_t g_noprint_label = 0;
// 1 while a command layer is painted: picture cells are not drawn then.
inline int16_t g_command_print = 0;
// Bottom edge of the last cell the cell drawer drew.
inline int16_t g_highprint_position = 0;
// The rectangle the label drawer places a cell's label by (the field as drawn).
inline platform::Rect gLr;
// In layout mode: the rectangle of the cell last clicked, as last drawn.
inline platform::Rect g_last_rect;
// The target rectangle of the single-field and button drawers, and its copy for the text call.
inline platform::Rect gRect;
inline platform::Rect g_rect1;
// The rectangle last handed to the single-field drawer, and the page area of the document window
// after its rulers (top, left, bottom, right).
inline int16_t t1 = 0;
inline int16_t l1 = 0;
inline int16_t b1 = 0;
inline int16_t r1 = 0;
// Top of the text line under a barcode's bars (set by the barcode painter).
inline int16_t g_bcbottom = 0;

// 1 while the next table touched on the seating tab lists its tickets instead of seating the order.
inline int16_t g_readorderlocation = 0;
// The order line last clicked in a repeating list (0-1000; 0 none).
inline int16_t g_repeat_listclick = 0;

// The order-line columns: entry k is the cell of the k-th column from the left, 0 after the last.
inline std::array<int16_t, 51> g_list_row_A{};
// Left edge of the order lines' repeat area, and top of the line list (set by the grid titles).
inline int16_t g_left_invoice = 0;
inline int16_t g_top_invoice = 0;

// The custom label sheet's label size in page units (inches x 144).
inline double g_customlabel_width = 0.0;
inline double g_customlabel_height = 0.0;

// While nonzero, layout scaling changes font sizes only, never rectangles.
inline int16_t g_noassign_tlbr = 0;
// 1 while a layout is being scaled.
inline int16_t gAdjustSize = 0;
// The cell shown inverted while a press on it waits for its release; 0 none.
inline int16_t g_cell_inverted = 0;

// The window last shown or hidden by the backdrop and palette routines.
inline int32_t g_controlWnd = 0;
// Opacity of the dimming backdrop window.
inline double gBGfade = 0.5;

// Sets every global above back to its value at program start.
inline void reset_layout_state() {
    g_print = 0;
    g_noprint_label = 0;
    g_command_print = 0;
    g_highprint_position = 0;
    gLr = {};
    g_last_rect = {};
    gRect = {};
    g_rect1 = {};
    t1 = 0;
    l1 = 0;
    b1 = 0;
    r1 = 0;
    g_bcbottom = 0;
    g_readorderlocation = 0;
    g_repeat_listclick = 0;
    g_list_row_A = {};
    g_left_invoice = 0;
    g_top_invoice = 0;
    g_customlabel_width = 0.0;
    g_customlabel_height = 0.0;
    g_noassign_tlbr = 0;
    gAdjustSize = 0;
    g_cell_inverted = 0;
    g_controlWnd = 0;
    gBGfade = 0.5;
}
