#include "reports/report_menu_reach_pending.h"

#include "platform/unbuilt.h"

int browser_sort() {
    unbuilt("browser_sort");
    return 0;
}
