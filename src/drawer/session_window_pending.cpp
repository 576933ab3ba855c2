/*
 * Both calls ignore their mode, report through unbuilt and return 0.
 */
#include "drawer/session_window_pending.h"

#include "platform/unbuilt.h"

int end_session(int) {
    unbuilt("end_session");
    return 0;
}

int clear_drawer(int) {
    unbuilt("clear_drawer");
    return 0;
}
