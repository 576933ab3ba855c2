// The front-window state: which window and tab is in front, the layout and edit modes, the
// pending redraw and the open/closed state of every window number.
//
// Every subsystem reads this state, so it lives in common/; the dispatcher sets gactiveWnd at the
// start of every command and the window handlers keep the rest. Nothing here draws.
#pragma once

#include "common/tab_numbers.h"
#include "common/window_numbers.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline int32_t gactiveWnd = 0;  // number of the front window, taken at the start of every command
inline int16_t gAT = kItemsTab; // active tab: the table number of the record window in front
inline int16_t gLM = 0;         // layout mode: 0 view mode, 1 layout mode (2 only transiently)
inline int16_t gEM = 0;         // edit mode: 0 off, 1 on
inline int16_t g_editfield = 0; // number of the edit field being typed in, 0 when none
// Redraw request carried out once by the next loop pass: 0 none, 1 redraw the front window,
// 2 bring window 1 forward first.
inline int16_t gWR = 0;

// One window number that the next loop pass closes with its clean-up; 0 = none.
inline int16_t g_windowtoclose = 0;
// Position of the last mouse-down in the front window's coordinates.
inline int16_t gX = 0;
inline int16_t gY = 0;
// Click value of the last mouse-down: click count 1-3, negative while the button is still down.
inline int16_t g_mouseclick = 0;
// Entries 0-122: the record shown per tab (1 items, 2 contacts, 3 orders), the order list's row
// last chosen (8) and the item Add Items from List adds (41).
constexpr size_t kLastRecordEntries = 123;
constexpr size_t kOrderListEntry = 8;
inline std::array<int32_t, kLastRecordEntries> g_last_record_A = {0, 1, 1, 0};

// Highest window number the program uses.
constexpr int32_t kLastWindowNumber = 3332;
// State of each window number: 0 closed, 1 open, 9 hidden.
inline int16_t g_windowopen_A[kLastWindowNumber + 1] = {};

// Values of g_windowopen_A.
constexpr int16_t kWindowClosed = 0;
constexpr int16_t kWindowOpen = 1;
constexpr int16_t kWindowHidden = 9;

// The state of window w, 0 for a number outside the table.
inline int16_t window_state(int32_t w) {
    return w >= 0 && w <= kLastWindowNumber ? g_windowopen_A[w] : 0;
}

// Layers of the cell tables whose layout record was read (0..320).
constexpr int kLayoutReadFlags = 321;

// Per layout layer: 1 once that tab's layout record has been read from the layout file.
inline std::array<int16_t, kLayoutReadFlags> g_window_read_A{};
// Per tab 0..100: 0 until the tab's fields have been checked after loading.
inline std::array<int16_t, 101> g_checkfields_A{};
// The tab window 1 shows; 0 while switching.
inline int16_t g_store_window1_tab = 0;
// 1 after every tab switch.
inline int16_t gSwitchTab = 0;
// 1 from a resize's start to its end (bounds changes in between redraw live).
inline int16_t g_windowresize = 0;

// Windows whose edit state is kept per number.
constexpr int kEditStateWindows = 121;

// Per window 0-120: the edit field that has the keyboard focus there (0 none).
inline std::array<int16_t, kEditStateWindows> gEFS_A{};
// Per window 0-120: 1 while an in-place field edit (control 99) is pending there.
inline std::array<int16_t, kEditStateWindows> gAE_A{};
// Per window 0-120: 1 while a combo box is open there.
inline std::array<int16_t, kEditStateWindows> gACombo_A{};
// The tab window 1 last showed (3 order, 4 payments, 6 home and orders, 9 seating).
inline int16_t gLAT = kSalesOrderTab;
// 1 while the pointer has left the content of a window in layout mode.
inline int16_t gMT = 0;
// Content height of the window last redrawn (the width is g_windowwidth).
inline int16_t g_windowheight = 0;
// The control whose help tag was shown last; 0 none.
inline int16_t g_last_help = 0;

// Sets every global above back to its value at program start.
inline void reset_front_window() {
    gactiveWnd = 0;
    gAT = kItemsTab;
    gLM = 0;
    gEM = 0;
    g_editfield = 0;
    gWR = 0;
    g_windowtoclose = 0;
    gX = 0;
    gY = 0;
    g_mouseclick = 0;
    g_last_record_A = {0, 1, 1, 0};
    for (auto& e : g_windowopen_A)
        e = {};
    g_window_read_A = {};
    g_checkfields_A = {};
    g_store_window1_tab = 0;
    gSwitchTab = 0;
    g_windowresize = 0;
    gEFS_A = {};
    gAE_A = {};
    gACombo_A = {};
    gLAT = kSalesOrderTab;
    gMT = 0;
    g_windowheight = 0;
    g_last_help = 0;
}
