// Drawing helpers the shell calls before they are built.
#pragma once

// Refreshes the layout designer's colour buttons from the clicked cell's colours.
void color_cell_buttons();
