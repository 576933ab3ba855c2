/*
 * Each operation passes its own name to unbuilt and then returns 0; the button number is ignored.
 */
#include "shell/home_window_pending.h"

#include "platform/unbuilt.h"

int start_window_buttons() {
    unbuilt("start_window_buttons");
    return 0;
}

int button_start_window(int) {
    unbuilt("button_start_window");
    return 0;
}

int savebackup() {
    unbuilt("savebackup");
    return 0;
}

int dispose_home_pictures() {
    unbuilt("dispose_home_pictures");
    return 0;
}
