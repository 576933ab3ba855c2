/*
 * Satisfies callers by reporting the function's name; the value is dropped.
 */
#include "common/progress_pending.h"

#include "platform/unbuilt.h"

void set_progress_bar(int) {
    unbuilt("set_progress_bar");
}
