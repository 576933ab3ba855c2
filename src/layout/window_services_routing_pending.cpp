/*
 * Passes the name ClickEdit to unbuilt and returns 0.
 */
#include "layout/window_services_routing_pending.h"

#include "platform/unbuilt.h"

int ClickEdit(int16_t) {
    unbuilt("ClickEdit");
    return 0;
}
