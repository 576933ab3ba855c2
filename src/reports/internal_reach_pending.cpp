/*
 * Passes the name kill_browser to unbuilt, ignores the argument and returns 0.
 */
#include "reports/internal_reach_pending.h"

#include "platform/unbuilt.h"

int kill_browser(int) {
    unbuilt("kill_browser");
    return 0;
}
