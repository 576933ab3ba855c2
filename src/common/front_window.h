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
    g_last_record_A = {0, 1, 1, 0};
    for (auto& e : g_windowopen_A)
        e = {};
}
