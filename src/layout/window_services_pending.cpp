#include "layout/window_services_pending.h"

#include "platform/unbuilt.h"

int CloseWindow(int16_t) {
    unbuilt("CloseWindow");
    return 0;
}

void backdrop() {
    unbuilt("backdrop");
}

void checkkeyboard(int16_t) {
    unbuilt("checkkeyboard");
}

void close_additemwindow() {
    unbuilt("close_additemwindow");
}
