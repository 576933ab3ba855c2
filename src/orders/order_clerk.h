// The clerk of the order: the clerks known to the time clock pop up at the mouse, and the one
// chosen serves the open order (order field 31) or the home tab (general field 83), and shows in
// the session window when that is open.
#pragma once

// Pops up menu 1010 with the clerk list and takes the clerk chosen.
int show_clerk();
