// Window handlers of the shell that the loop and the routing call before they are built.
#pragma once

#include "shell/dialog_routing.h"
#include "shell/key_routing.h"

#include <cstdint>
#include <string>

// Closes a window by number with its clean-up and clears g_windowtoclose.
int window_close(int window);
// Opens the home window 7.
int MakeHomeWindow();
