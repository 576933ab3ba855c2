/*
 * Answers the mouse and context-menu calls by reporting each one's name as unbuilt and returning 0
 * to the caller.
 */
#include "layout/hit_testing_pending.h"

#include "platform/unbuilt.h"

int mouse_is_where() {
    unbuilt("mouse_is_where");
    return 0;
}

int mouse_in_cell() {
    unbuilt_drawing("mouse_in_cell");
    return 0;
}

int handle_mouse_up() {
    unbuilt("handle_mouse_up");
    return 0;
}

int HandleContextMenu(int) {
    unbuilt("HandleContextMenu");
    return 0;
}
