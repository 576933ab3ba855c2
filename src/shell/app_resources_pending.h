// The application bundle's string lists (default report names, the layout designer's attribute
// and settings items, button titles), until the bundle's resources are built.
#pragma once

#include <cstdint>
#include <string>

// Entry `entry` of the bundle's string list `list`; empty when there is none.
std::string app_resource_string(int16_t list, int16_t entry);
