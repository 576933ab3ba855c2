#include "layout/window_services_pending.h"

#include "platform/unbuilt.h"

void close_additemwindow() {
    unbuilt("close_additemwindow");
}

int ClickControl(int) {
    unbuilt("ClickControl");
    return 0;
}
