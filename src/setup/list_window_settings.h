// List window settings: the floating window 56 "List Window Settings" that sets the colours and
// the header font of the list window in front (the printed report view 31, or the list window 20):
// window, grid, matching and non-matching rows, the header's background, text and font, the two
// alternating row colours and the selected field. Every value lives in cells 74-80 of the list
// window's own layer, which the list painter reads and the report layout stores; nothing here
// touches the preference table. Each click acts at once: there is no OK or Cancel.
#pragma once

#include <cstdint>

// Opens window 56 (built hidden the first time) and shows it in front. Returns 0.
int print_list_attributes();
// Builds the controls once per opening and repaints the colour wells from the list window's
// layer. Returns 0.
int buildlistwindow6();
// A press of control 301-350 of window 56 while the list window is in front. Returns 0.
int set_listwindow_defaults(int control);
