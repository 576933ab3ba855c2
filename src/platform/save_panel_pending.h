// Placeholder for the save-file panel, until the platform's file panels offer one.
#pragma once

#include <string>

namespace platform {

// Asks the user where to save a file, proposing a name; true and the native path when chosen.
bool choose_save_file(const std::string& prompt, const std::string& proposed_name,
                      std::string& path);

} // namespace platform
