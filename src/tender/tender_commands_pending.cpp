/*
 * Reports the call through unbuilt() and returns an empty name.
 */
#include "tender/tender_commands_pending.h"

#include "platform/unbuilt.h"

std::string CCSession(int) {
    unbuilt("CCSession");
    return {};
}
