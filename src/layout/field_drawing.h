// Drawing one layout cell: the one routine every designed window, printed form and label draws
// its cells with.
//
// print_field decides whether a cell is drawn at all, fetches the text it shows (the record, the
// open order's field grid or the cell's own label), turns special fields into their display form,
// paints background, box and frame, draws the text and, last, the cell's label. It draws into the
// current port, for the screen (gAA = 1: text fitted into the cell) or for paper (gAA = 0: text
// wrapped into the cell, wider limits). It never reports anything: a cell that may not or cannot
// be drawn is skipped. It changes the cell tables in two cases only: in layout mode a cell less
// than 2 pixels high is deleted (its edges become -200), and the old Arial font numbers are
// rewritten to the registry's Arial number.
#pragma once

#include <cstdint>

// Draws cell `cell` (1-141) of layer `layer`; `align` is the alignment used when the cell's own is
// 0.
void print_field(int16_t cell, int16_t align, int16_t layer);
