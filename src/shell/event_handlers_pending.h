// Window, dialog, mouse, key and menu handlers of the shell that the loop and the routing call before they are built.
#pragma once

#include <cstdint>
#include <string>

// The open date-picker control, 0 when none.
inline int32_t gDateControl = 0;

// Handles the recorded dialog event (gdialogevent, gdialogid) and clears it.
int handle_dialog();
// The mouse-down handler of the record and selling windows outside layout mode.
int handle_mouse();
// The key handler of the record and selling windows 1-5.
int keypress(int key);
// In the payments tab, takes the amount typed so far and starts the card-swipe capture.
int cardscan_check();
// Closes the open date-picker control.
int close_date_button(int control);
// Carries out the redraw request gWR on the front window.
int refreshmain();
// Redraws the front window completely.
int RefreshWindow();
// Closes a window by number with its clean-up and clears g_windowtoclose.
int window_close(int window);
// Opens the home window 7.
int MakeHomeWindow();
