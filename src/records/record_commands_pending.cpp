/*
 * Each command passes its own name to unbuilt, then returns 0.
 */
#include "records/record_commands_pending.h"

#include "platform/unbuilt.h"

int BuildfilemaintenanceWnd() {
    unbuilt("BuildfilemaintenanceWnd");
    return 0;
}

int add_from_browser() {
    unbuilt("add_from_browser");
    return 0;
}
