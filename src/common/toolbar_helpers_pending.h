// Toolbar-store operations the shell calls before the toolbar helpers are built.
#pragma once

#include <string>

// Enables or disables every item of toolbar `toolbar` whose identifier is `identifier`.
int ToolbarItemSet(int toolbar, const std::string& identifier, bool enabled);
