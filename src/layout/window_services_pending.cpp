#include "layout/window_services_pending.h"

#include "platform/unbuilt.h"

void backdrop() {
    unbuilt("backdrop");
}

void checkkeyboard(int16_t) {
    unbuilt("checkkeyboard");
}

void close_additemwindow() {
    unbuilt("close_additemwindow");
}

int ClickControl(int) {
    unbuilt("ClickControl");
    return 0;
}

int SetWindowSize(int, int, platform::Rect&, int, int) {
    unbuilt("SetWindowSize");
    return 0;
}
