#include "reports/reports_pending.h"

#include "platform/unbuilt.h"

int keypress_browser(int) {
    unbuilt("keypress_browser");
    return 0;
}

int ReportWindow() {
    unbuilt("ReportWindow");
    return 0;
}

int PrintReport(int) {
    unbuilt("PrintReport");
    return 0;
}
