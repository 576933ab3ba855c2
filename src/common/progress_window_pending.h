// Placeholder for opening the progress window and setting its status text, until sheets and the
// progress window are built (the bar is in progress_pending.h).
#pragma once

#include <string>

// Builds the progress window 121 when it is not open.
void MakeProgressWindow();
// Shows a status text in the progress window.
void progress_status(const std::string& text);
