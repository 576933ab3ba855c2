/*
 * Each function passes its name to unbuilt and then returns 0.
 */
#include "common/alerts_pending.h"

#include "platform/unbuilt.h"

int16_t EZStopAlert(const std::string&, const std::string&) {
    unbuilt("EZStopAlert");
    return 0;
}

int AlertSound() {
    unbuilt("AlertSound");
    return 0;
}
