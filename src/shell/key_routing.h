// Keyboard routing of the record windows and the list windows.
//
// Keys reach the shell as dialog events of kind 16 (routed by window in dialog_routing) and, for
// Return, Enter and the editing keys of the record windows, from the raw event vector. The record
// windows 1-5 send them to keypress, which finishes field entry, steps between records and orders
// with the arrow keys and captures a card swipe that a keyboard-wedge reader types. Other parts
// send codes in place of keys: 228 (first record) and 229 (last record) from the layouts'
// navigation buttons, the arrows from the window toolbars, Return from command 16000.
//
// Swipe capture in keypress, as a state machine on g_creditcard_scanned (common/swipe_capture.h):
//   0 idle --"%" (contacts tab; order or payments tab with an active order)--> 1 (track 1)
//   0 idle --";" (contacts, order or payments tab with an active order)--> 2 (track 2)
//   1 --"?"--> 2;   2 --"?"--> 0 with g_valid_creditcard_scanned = 1 (complete)
// While a capture runs every character but "%" is appended to g_cctrackdata (kept below 250
// characters), and the first g_creditcard_track of them also to g_cctrackdata2. On the order tab
// and the home tab a complete swipe of at most 11 characters is a clerk card, never a payment.
#pragma once

#include <cstdint>
#include <string>

// Key handling for the record windows 1-5. Returns 0.
int keypress(int key);
// Keys of the active list window. Returns 0.
int keypresslist(int key);
// Return or Enter in the order list window 33. Returns 0.
int keypress_list(int key);
// Stores the date chosen in the open date picker into the record and the order. The argument is
// not consulted. Returns 0.
int close_date_button(int control = 0);
// Steps records (0 previous, 1 next) while the mouse button is held on a scroll arrow. Returns 0.
int ScrollDatabase(int direction);
// Kept for the callers of the list's scroll control: nothing to do.
int handle_scroll_Selection();

