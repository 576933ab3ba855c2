#include "common/user_events_pending.h"

#include "platform/unbuilt.h"

int PostWindowUserEvent(uint32_t, uint32_t) {
    unbuilt("PostWindowUserEvent");
    return 0;
}
