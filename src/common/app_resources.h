// The program's own string lists: the floating toolbar's button titles, the layout-mode help
// tags of control buttons, the default report names and the layout designer's attribute and
// settings items. Each list is a readable file of the resources folder, strings/<list>.txt,
// read once when first asked for.
#pragma once

#include <cstdint>
#include <string>

// Entry `entry` of the string list `list`; empty when there is none.
std::string app_resource_string(int16_t list, int16_t entry);

// Forgets the lists read, so the next look-up reads the files again.
void forget_app_resources();
