// Window settings: the floating window 34 "Window Settings" that sets the look of the window in
// front (list, grid, window and shadow colours, field labels, the selected field, the on-screen
// keyboard's and the backdrop's colour and opacity, the desktop window's colour and the layout's
// size). Every value lives in the layout cell tables of the front window's layer or of layer 0;
// nothing here touches the preference table. Each click acts at once: there is no OK or Cancel.
#pragma once

#include <cstdint>

// Opens window 34 (built hidden, with the size reference copy of the tab's layout taken) and
// shows it in front. Returns 0.
int print_attributes();
// Builds the controls once per opening and repaints the colour wells from the cell tables.
void WindowSettingsButtons();
// A press of control 301-350 of window 34, acting on the window in front. Returns 0.
int set_window_defaults(int control);
// The layout layer that window `window` shows (window 1 shows layer 3, 2 layer 1 ...).
int16_t window_settings_layer(int window);
