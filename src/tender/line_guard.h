// The line edit guard and the quantity stepper of the selling screen.
//
// A line that went to its remote printer ("X" in field 10 of its companion) is protected while
// role security is on: only an administrator or a manager (authorisation levels 1-3) may still
// change it. The guard never blocks anything itself; callers act on its answer.
#pragma once

// 1 when order line `line` (1-200) is protected for the current clerk, else 0; enables the
// line's context menu (1003) to match.
int evaluate_line_edit(int line);
// Steps the item lookup panel's quantity (control 8003) and g_itemqty: 1 up, 0 down, other
// values leave it; 0.
int changeQty(int direction);
