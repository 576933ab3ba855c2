#include "reports/report_menu_pending.h"

#include "platform/unbuilt.h"

int read_browser_file(int) {
    unbuilt("read_browser_file");
    return 0;
}

int save_browser_file(int, int) {
    unbuilt("save_browser_file");
    return 0;
}

int save_browser(int) {
    unbuilt("save_browser");
    return 0;
}

int BuildScanClientID() {
    unbuilt("BuildScanClientID");
    return 0;
}
