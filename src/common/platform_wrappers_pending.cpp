/*
 * Defines clear_data as a call that passes its own name to unbuilt.
 */
#include "common/platform_wrappers_pending.h"

#include "platform/unbuilt.h"

void clear_data() {
    unbuilt("clear_data");
}
