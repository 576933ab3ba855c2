// Home window and window-event operations that the button routing calls, until the home window
// and the window event handler are built; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>

// Draws the home window 7's buttons.
int start_window_buttons();
// Performs a button of the home window 7.
int button_start_window(int button);
// Saves the layout being designed as the undo copy.
int savebackup();
// Disposes the 100 cached pictures of the home window.
int dispose_home_pictures();
