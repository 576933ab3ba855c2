#include "reports/report_buttons_pending.h"

#include "platform/unbuilt.h"

int button_browser(int) {
    unbuilt("button_browser");
    return 0;
}

int SaveBrowserLayout() {
    unbuilt("SaveBrowserLayout");
    return 0;
}

int button_browserlayout(int) {
    unbuilt("button_browserlayout");
    return 0;
}
