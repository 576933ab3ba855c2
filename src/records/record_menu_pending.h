// Placeholders for the record windows' operations the menu commands call, until the record
// windows build them; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>

// Opens the find window 52 with the prompt for the active tab.
int build_findwindow();
// Opens the inventory adjustment window 58.
int BuildScanInventoryWnd();
// Opens the special pricing window 89.
int Init_specialpricing();
