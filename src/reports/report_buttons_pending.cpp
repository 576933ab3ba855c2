#include "reports/report_buttons_pending.h"

#include "platform/unbuilt.h"

int button_browser(int) {
    unbuilt("button_browser");
    return 0;
}
