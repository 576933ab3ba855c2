/*
 * Passes the name ClickControl to unbuilt and returns 0.
 */
#include "layout/window_services_pending.h"

#include "platform/unbuilt.h"

int ClickControl(int) {
    unbuilt("ClickControl");
    return 0;
}
