/*
 * Hands its own name to unbuilt and answers 0 for every line.
 */
#include "tender/line_edit_guard_pending.h"

#include "platform/unbuilt.h"

int evaluate_line_edit(int32_t) {
    unbuilt("evaluate_line_edit");
    return 0;
}
