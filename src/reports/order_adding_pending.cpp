#include "reports/order_adding_pending.h"

#include "platform/unbuilt.h"

int browser_set_all(int) {
    unbuilt("browser_set_all");
    return 0;
}

int read_browser(int) {
    unbuilt("read_browser");
    return 0;
}

int display_browserinfo() {
    unbuilt_drawing("display_browserinfo");
    return 0;
}
