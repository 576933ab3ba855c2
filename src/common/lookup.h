// Lookup, search and sorting over the in-memory tables: a record's row by its id, items whose
// any column equals a search text, touch-key entries from matches or from the open orders of a
// table location, string lists kept sorted by binary insertion, history lines, a kit's component
// list, the label source, and small tests on the open order and on a bracketed code.
#pragma once

#include "common/list_numbers.h"

#include <array>
#include <cstdint>
#include <string>

// The text that sort() inserts.
inline std::string g_insert_sort;
// Selection mark per order line 1-200 (at least 1 = selected).
inline std::array<int32_t, 201> g_line_selected_A{};
// 6 when the edited item's choices option is set, else 0.
inline int16_t g_optiontype = 0;
// The record number of the kit item whose component list is loaded.
inline int32_t g_component_item = 0;
// Where labels print from: 0 a record window, 1 the items browser, 20 the order on tab 3.
inline int16_t g_print_from_where = 0;
// The touch-key page shown and the first key entry of the pad.
inline int16_t g_keypad_page = 0;
inline int16_t g_startkeypad = 0;
// Sorted-entry counts of string lists 30-50 (0-29 are in gDBCount_A).
inline std::array<int32_t, 51> g_list_count_A{};

constexpr int kMaxFindAllEntries = 300;

inline int16_t g_search_array = 1;       // string list used by searches and station preferences
inline int16_t g_lastselected_index = 1; // row last selected in a list

// The row of the first item (kind 1) or contact (kind 2) from `first` whose id equals the key
// ignoring case; -1 when none or another kind.
int32_t IndexFind(int32_t first, int16_t kind, const std::string& key);
// The same from row 1; 0 when none.
int32_t findit(int32_t first, int16_t kind, const std::string& key);
// The row when its key or one of columns 2-12 equals the text ignoring case (items only); 0.
int32_t LookInAll(int32_t row, int16_t kind, const std::string& text);
// Touch-key entries for the items one of whose columns equals the text; the number of matches.
// Results lie over list 8 (CFOverlaySet): the keys stored on the page stay, and no save writes
// them.
int32_t findall(int16_t kind, const std::string& text, int32_t count);
// Touch-key entries for the open orders of a table location (all locations for ""), laid over
// list 8 like findall's; 0.
int32_t FindAllTables(const std::string& location, int16_t page, int16_t first);
// Inserts g_insert_sort into list n by binary insertion; the position.
int32_t sort(int16_t n);
// A sorted copy of a list (by upper-cased text): sort_array up to the first empty entry,
// sort_array_2 up to the source's count, skipping empty entries. Result 0.
int32_t sort_array(int16_t source, int16_t destination);
int32_t sort_array_2(int16_t source, int16_t destination);
// Stores a history line at the first entry from 500 that holds fewer than 3 characters.
int32_t add_to_history(int16_t n, const std::string& text);
// Loads the component list of the kit item held in list n. Result 0.
int32_t store_components(int16_t n);
// Prepares label table 5 from the front window. Result 0.
int32_t SelectLabel();
// The number of selected order lines.
int32_t is_a_line_selected();
// 1 when the order has a person divider line ("=" as item id).
int32_t first_divider();
// The characters enclosed in square brackets.
std::string ValidItem(const std::string& text);

// The sorted-entry count of list n: gDBCount_A for 0-29, g_list_count_A for 30-50.
int32_t& list_count(int n);

// Sets every global above back to its value at program start.
inline void reset_lookup() {
    g_insert_sort = {};
    g_line_selected_A = {};
    g_optiontype = 0;
    g_component_item = 0;
    g_print_from_where = 0;
    g_keypad_page = 0;
    g_startkeypad = 0;
    g_list_count_A = {};
    g_search_array = 1;
    g_lastselected_index = 1;
}
