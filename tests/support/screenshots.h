// Pictures a test saves to be looked at: into the folder named by LORVIK_SHOT_DIR, and nowhere
// when it is not set.
#pragma once

#include <string>

// The folder, or "" when no pictures are wanted.
std::string shot_dir();
// The path of picture `file` in that folder, or "" when no pictures are wanted.
std::string shot_path(const std::string& file);
