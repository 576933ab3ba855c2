// Placeholder for the progress window (window 121), not built yet: what the record scans use.
#pragma once

// Sets the progress bar of the progress window to a value 0-100 when the window is open.
void set_progress_bar(int value);
