#include "layout/window_services_routing_pending.h"

#include "platform/unbuilt.h"

int ClickEdit(int16_t) {
    unbuilt("ClickEdit");
    return 0;
}

int adjust_size(int16_t, int16_t, int16_t) {
    unbuilt("adjust_size");
    return 0;
}

int BindAll() {
    unbuilt("BindAll");
    return 0;
}

int HandleTabs(int) {
    unbuilt("HandleTabs");
    return 0;
}
