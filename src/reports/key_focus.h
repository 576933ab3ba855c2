// Keyboard focus routines of the nib-built windows and the toolbar search field.
//
// The return-to-tab key filter itself is the field editing's (records/field_editing.h); this
// topic moves the focus between the controls of the item list, the contact list and the card
// gateway window, and gives the toolbar's search field the focus.
#pragma once

// Takes the keyboard focus from the controls of window 21 (item list), 22 (contact list) or 199
// (card gateway window) and, when `focus` is non-zero, gives it to control `control`. The item and
// contact list search fields (1131, 2131) also get their search handling: Return searches,
// Escape clears the search and lists everything. 0, or -1 for another window.
int SetControlFocus(int window, int control, int focus);
// Gives the toolbar search field (view 100) of the front window the focus (`focus` non-zero) or
// takes it away; nothing when the window has none. 0.
int FocusSearch(int focus);
