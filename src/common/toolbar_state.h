// The toolbars' state that the windows they serve read: the item identifiers, the floating
// toolbar's buttons and grid, where designed layouts start below a toolbar, and whether the
// toolbar is shown. The shell builds the toolbars (shell/toolbars.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Toolbar item identifiers: 0 edit, 1 delete, 2 options, 3 the search field, 5 list, 10 printer,
// 11 add, 12 save, 13 tk, 14 layout (4, 6-9 and 15 are defined but no toolbar uses them).
inline std::array<std::string, 16> gTBid_A = {
    "com.lorvik.carbontoolbar.edit",    "com.lorvik.carbontoolbar.delete",
    "com.lorvik.carbontoolbar.options", "SearchField",
    "com.lorvik.carbontoolbar.options", "com.lorvik.carbontoolbar.list",
    "com.lorvik.carbontoolbar.date",    "com.lorvik.carbontoolbar.report",
    "com.lorvik.carbontoolbar.column",  "com.lorvik.carbontoolbar.colsearch",
    "com.lorvik.carbontoolbar.printer", "com.lorvik.carbontoolbar.add",
    "com.lorvik.carbontoolbar.save",    "com.lorvik.carbontoolbar.tk",
    "com.lorvik.carbontoolbar.layout",  "com.lorvik.carbontoolbar.color ",
};
// The floating toolbar's button order: entry i (1-20) a button 9000-9017, 0 = no button.
inline std::array<int16_t, 21> gTBarray_A{};
// Per floating-toolbar button k (button 9000 + k, k 0-99): 1 when the button is shown.
inline std::array<int16_t, 100> gTBicon_A{};
// Per counted button position 0-40: 1 = a 30-point gap after that position.
inline std::array<int16_t, 41> gTBspace_A{};
inline int16_t g_start_button_grid = 0;  // first button number of a picture-button row
inline int16_t g_start_button = 1;       // the button being placed
inline int16_t gTBwidth = 0;             // extent of the floating toolbar's grid
inline int16_t g_toolbar_depth = 0;      // height the grid needs across: buttons and labels
inline int16_t g_startwindowbuttons = 0; // 1 once the home window's buttons exist
inline int16_t g_toolbar_top = 80; // vertical offset at which designed layouts start in a window

constexpr int16_t kFirstFloatingButton = 9000;
// Field-buffer slot of the search text.
constexpr int kSearchSlot = 616;
// Toolbar orientation: 0 horizontal layout of preference 152 = 3, 1 for preference 152 = 2.
inline int16_t gTBorientation = 0;
// 1 when the toolbar is hidden.
inline int16_t g_no_toolbar = 0;

// Sets every global above back to its value at program start.
inline void reset_toolbar_state() {
    gTBid_A = {
        "com.lorvik.carbontoolbar.edit",    "com.lorvik.carbontoolbar.delete",
        "com.lorvik.carbontoolbar.options", "SearchField",
        "com.lorvik.carbontoolbar.options", "com.lorvik.carbontoolbar.list",
        "com.lorvik.carbontoolbar.date",    "com.lorvik.carbontoolbar.report",
        "com.lorvik.carbontoolbar.column",  "com.lorvik.carbontoolbar.colsearch",
        "com.lorvik.carbontoolbar.printer", "com.lorvik.carbontoolbar.add",
        "com.lorvik.carbontoolbar.save",    "com.lorvik.carbontoolbar.tk",
        "com.lorvik.carbontoolbar.layout",  "com.lorvik.carbontoolbar.color ",
    };
    gTBarray_A = {};
    gTBicon_A = {};
    gTBspace_A = {};
    g_start_button_grid = 0;
    g_start_button = 1;
    gTBwidth = 0;
    g_toolbar_depth = 0;
    g_startwindowbuttons = 0;
    g_toolbar_top = 80;
    gTBorientation = 0;
    g_no_toolbar = 0;
}
