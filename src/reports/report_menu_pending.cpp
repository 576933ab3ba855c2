/*
 * Passes its own name to unbuilt, then returns 0.
 */
#include "reports/report_menu_pending.h"

#include "platform/unbuilt.h"

int BuildScanClientID() {
    unbuilt("BuildScanClientID");
    return 0;
}
