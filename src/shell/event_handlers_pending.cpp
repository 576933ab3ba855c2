#include "shell/event_handlers_pending.h"

#include "platform/unbuilt.h"

int window_close(int) {
    unbuilt("window_close");
    return 0;
}

int MakeHomeWindow() {
    unbuilt("MakeHomeWindow");
    return 0;
}
