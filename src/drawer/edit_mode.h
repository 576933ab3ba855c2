// Edit mode: the program-wide switch gEM under which stored records may be changed, and the end
// of an in-place field edit.
//
// Leaving edit mode is also where every authorisation granted by the authentication window
// ends: the standing role, g_authenticated and each one-purpose grant.
#pragma once

#include <cstdint>

// Per-window editing state that the in-place editor keeps.
inline int16_t g_tabkey = 0;         // 1 while Tab moves between fields
inline int16_t g_last_editfield = 0; // the field edited last, where the next Tab continues

// Edit mode on, with the notice " Edit Mode is On ". Result 0.
int EnableEdit(int16_t unused = 0);
// Edit mode off; every grant ends. Result 0.
int DisableEdit(int16_t unused = 0);
// Ends the in-place edit of a window (a window number above 120 changes nothing). Result 0.
int ClearEdit(int32_t window, int field);

// Sets every global above back to its value at program start.
inline void reset_edit_mode() {
    g_tabkey = 0;
    g_last_editfield = 0;
}
