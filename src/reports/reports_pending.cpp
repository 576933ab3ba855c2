#include "reports/reports_pending.h"

#include "platform/unbuilt.h"

int keypress_browser(int) {
    unbuilt("keypress_browser");
    return 0;
}

