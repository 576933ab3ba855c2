// The line edit guard, until tender builds it.
#pragma once

#include <cstdint>

// 1 when the current clerk may not change order line `line` (a line marked for rights while
// security is on); 0 otherwise. Also sets the items of the order line's context menu.
int evaluate_line_edit(int32_t line);
