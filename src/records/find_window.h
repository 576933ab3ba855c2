// The find window (52): one record found by the text typed into it, an item or a contact by its
// ID, an order by its number, and then shown; Tab and the page keys switch the kind, and the same
// text again is a find again. Beside it: picking the customer of a new order from the contact
// list window (button_scanid) and adding the browser's item to the open order.
//
// The search state (the text found last, the row found last, the wrap flags) survives between
// searches of one text and starts over on a new text, a kind change, a failure and a close. While
// window 52 handles events the active tab follows its kind.
#pragma once

#include <cstdint>
#include <string>

// The window that was in front when the find window opened; brought forward again on close.
inline int32_t g_find_callwindow = 0;
// The text of the last successful search; empty after a failure, a kind change or a close.
inline std::string g_last_found_string;
// Row of the last record found; a find again starts after it.
inline int32_t g_lastfound_index = 1;
// Successful searches with the current text.
inline int32_t g_total_found = 0;
// 1 while Find Again repeats the last search.
inline int16_t g_find_again = 0;
// 1 once a search of the current text wrapped round to row 1 (records, orders).
inline int16_t g_searchallrecords = 0;
inline int16_t g_searchallorders = 0;

// The photo-lab order search of the KELDARON client mode (a stand-in may take its place).
inline int (*g_photo_lab_search)(const std::string& text) = nullptr;

// Opens window 52 (or brings it forward), sets the kind and title from the active tab.
int build_findwindow();
// Creates the Find and Done buttons and the search field of window 52.
int build_find_controls();
// Every control and key event of window 52: a control number or a character code.
int handle_find_window(int key);
// Window 52 in front with the order kind, and keys typed into its field: nothing to do.
int load_orders();
int keypress_find_window();
// The contact list window's codes for picking the customer of a new order.
int button_scanid(int key);
// Ends an open edit of the item or contact window (before another record is loaded into its
// string list).
void end_record_edits();
// Command 261: the item chosen in the item browser goes on the open order.
int add_from_browser();

// Sets every global above back to its value at program start.
inline void reset_find_window() {
    g_find_callwindow = 0;
    g_last_found_string.clear();
    g_lastfound_index = 1;
    g_total_found = 0;
    g_find_again = 0;
    g_searchallrecords = 0;
    g_searchallorders = 0;
    g_photo_lab_search = nullptr;
}
