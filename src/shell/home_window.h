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
