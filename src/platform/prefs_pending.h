// Placeholder for the application preference keys, until they are built; their owner replaces
// this file with the preference keys' header.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text stored under an application preference key; `fallback` when the key is not set.
std::string pref_text(std::string_view key, std::string_view fallback);
// Stores a text under an application preference key.
void set_pref_text(std::string_view key, std::string_view value);

} // namespace platform
