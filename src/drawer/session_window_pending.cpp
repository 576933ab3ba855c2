#include "drawer/session_window_pending.h"

#include "platform/unbuilt.h"

int MakeSessionWindow() {
    unbuilt("MakeSessionWindow");
    return 0;
}

int end_session(int) {
    unbuilt("end_session");
    return 0;
}

int clear_drawer(int) {
    unbuilt("clear_drawer");
    return 0;
}

int button_click_cashdrawer(int, int) {
    unbuilt("button_click_cashdrawer");
    return 0;
}
