#include "shell/event_handlers_pending.h"

#include "platform/unbuilt.h"

int handle_dialog() {
    unbuilt("handle_dialog");
    return 0;
}

int handle_mouse() {
    unbuilt("handle_mouse");
    return 0;
}

int keypress(int) {
    unbuilt("keypress");
    return 0;
}

int cardscan_check() {
    unbuilt("cardscan_check");
    return 0;
}

int close_date_button(int) {
    unbuilt("close_date_button");
    return 0;
}

int refreshmain() {
    unbuilt("refreshmain");
    return 0;
}

int RefreshWindow() {
    unbuilt("RefreshWindow");
    return 0;
}

int window_close(int) {
    unbuilt("window_close");
    return 0;
}

int MakeHomeWindow() {
    unbuilt("MakeHomeWindow");
    return 0;
}

