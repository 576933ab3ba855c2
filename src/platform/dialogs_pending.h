// Folder panel, until the dialogs of the platform layer are built.
#pragma once

#include <string>

namespace platform {

// Asks the user for a folder with the prompt; its path, or empty when cancelled.
std::string choose_folder(const std::string& prompt);

} // namespace platform
