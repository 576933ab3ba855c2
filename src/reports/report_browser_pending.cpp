#include "reports/report_browser_pending.h"

#include "platform/unbuilt.h"

void make_report_browser_buttons() {
    unbuilt("make_report_browser_buttons");
}
void RestoreBrowser() {
    unbuilt("RestoreBrowser");
}
