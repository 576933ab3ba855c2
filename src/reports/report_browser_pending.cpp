#include "reports/report_browser_pending.h"

#include "platform/unbuilt.h"

void RestoreBrowser() {
    unbuilt("RestoreBrowser");
}
