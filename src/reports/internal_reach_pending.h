// Report-window operations that the internal commands reach, until the report window is built;
// their owner replaces this file with the topic's header.
#pragma once

// Closes the report window 61 (mode 0: as its close box does).
int kill_browser(int mode);
