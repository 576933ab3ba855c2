// Placeholders for the session window and the session's end, until the drawer is built.
#pragma once

#include <cstdint>

inline int16_t g_clerkonly = 0; // 1 while only a clerk log-on is asked for

// Merges the session into the day totals and marks the drawer as not started.
int end_session(int mode);
// Saves and empties the transaction journal and rewrites the session index.
int clear_drawer(int mode);
