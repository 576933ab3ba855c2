// The home window, the tabs of the selling window, and closing windows.
//
// Window 7 "Home" is where the program rests between sales: the company line, an optional
// picture and the row of home buttons 6001-6016. Window 1 shows one record kind at a time, the
// active tab gAT; change_tab switches it and reads the tab's designed layout once per session and
// template. window_close is the one place any window is closed: it remembers the window's
// position, releases what the window held and, for window 1, ends the selling state and returns
// to the home window. close_all_windows clears the screen down to the home window.
//
// Handlers never close a window in place: they write its number into g_windowtoclose and the
// next loop pass calls window_close (at most one window waits; a later request replaces it).
#pragma once

#include "common/front_window.h"

#include <array>
#include <cstdint>
#include <string>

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

// Builds window 7 when it is not open, then shows and draws it. Returns 0.
int MakeHomeWindow();
// Draws the home window's background, picture and caption and lays out its buttons. Returns 0.
int start_window_buttons();
// Starts the activity of home button 6001-6016. Returns 0.
int button_start_window(int16_t button);
// Makes window 1 show the tab. Returns 0.
int change_tab(int16_t tab);
// Closes the window (0..3332) and its dependants with their clean-up. Returns 0.
int window_close(int window);
// Closes every window but the home, backdrop (debug), floating-toolbar, upload and desktop
// windows, and clears the authorisation state and edit mode. Returns 0.
int close_all_windows();
// No effect.
int read_picture(const std::string& name);

// The picture file of a home button ("" for a button without one).
std::string home_button_picture(int16_t button);

// Sets every global above back to its value at program start.
inline void reset_home_window() {
    g_window_read_A = {};
    g_checkfields_A = {};
    g_store_window1_tab = 0;
    gSwitchTab = 0;
    g_windowresize = 0;
}
