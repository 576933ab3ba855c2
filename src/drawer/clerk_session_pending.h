// Clerk, session and edit-ending operations that the shell's routing calls, until the cash
// drawer and security topics are built; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>
#include <string>

// 1 when the session window opens for a log-on.
inline int16_t g_sessionlogon = 0;

// Ends text editing in a window.
int ClearEdit(int32_t window, int mode);
// Looks up the clerk of a swiped clerk card; 1 when found.
int scan_clerk(const std::string& track);
// Opens the session window 36.
int MakeSessionWindow();
// Performs a button of the Reconcile the Drawer window 35.
int handle_reconcile(int button);
// Performs a button of the session window 36.
int button_click_cashdrawer(int code, int button);
