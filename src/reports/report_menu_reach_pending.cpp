#include "reports/report_menu_reach_pending.h"

#include "platform/unbuilt.h"

int BuildBrowserLayoutWnd(int16_t) {
    unbuilt("BuildBrowserLayoutWnd");
    return 0;
}
int browser_sort() {
    unbuilt("browser_sort");
    return 0;
}
