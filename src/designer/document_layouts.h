// Printed forms in the document layout window (window 4): choosing the form to design (Layout
// menu items 21-28) and View Printed Layout (item 8), which shows the open order in its form.
//
// While a form is designed its cells 1-100 on layers 5 and 15 stand 30 points higher and 70
// further right than they are stored, leaving room for the window's frame; the layout writer
// moves them back while it writes the form's records and forward again afterwards.
#pragma once

#include <cstdint>

// How far a printed form's cells are shown from where they are stored.
constexpr int kFormShownUp = 30;
constexpr int kFormShownRight = 70;

// Reads print form `form` (1-8) of "DB Print_layout" into layers 5 and 15, shifted as above, as
// the document layout (format 1), and asks for a redraw. Returns 0.
int receipt_layout(int16_t form);
// Shows the open order's field values and labels in the current print form in window 4,
// opening the window when needed; the mode changes nothing. Returns 0.
int print_layout(int16_t mode);
