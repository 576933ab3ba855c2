// Pictures a test saves to be looked at: into the folder named by LORVIK_SHOT_DIR, and nowhere
// when it is not set.
#pragma once

#include <string>

// The folder, or "" when no pictures are wanted.
std::string shot_dir();
// The path of picture `file` in that folder, or "" when no pictures are wanted.
std::string shot_path(const std::string& file);

// A window's picture saved as `file` in that folder, where pictures are wanted, after `ms` of
// the events waiting are let through.
void save_window_shot(int window, const std::string& file, int ms = 50);
// The same for a window that must be open: a test of what a window shows fails without it.
void shoot(int window, const std::string& file);
