#include "reports/order_adding_pending.h"

#include "platform/unbuilt.h"

int read_browser(int) {
    unbuilt("read_browser");
    return 0;
}
