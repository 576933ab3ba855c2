/*
 * Passes its name to unbuilt and returns an empty string for every entry.
 */
#include "shell/app_resources_pending.h"

#include "platform/unbuilt.h"

std::string app_resource_string(int16_t, int16_t) {
    unbuilt("app_resource_string");
    return {};
}
