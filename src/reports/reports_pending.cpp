#include "reports/reports_pending.h"

#include "platform/unbuilt.h"

int keypress_browser(int) {
    unbuilt("keypress_browser");
    return 0;
}

int ReportWindow() {
    unbuilt_drawing("ReportWindow");
    return 0;
}

int PrintReport(int) {
    unbuilt_drawing("PrintReport");
    return 0;
}

int ItemSales(const std::string&) {
    unbuilt("ItemSales");
    return 0;
}
