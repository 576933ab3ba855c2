#include "reports/report_commands_pending.h"

#include "platform/unbuilt.h"

int DatabaseBrowser(int, int) {
    unbuilt("DatabaseBrowser");
    return 0;
}

int BuildBrowserWindow() {
    unbuilt("BuildBrowserWindow");
    return 0;
}

int showDataList() {
    unbuilt("showDataList");
    return 0;
}
