/*
 * Each operation here only reports its own name as unbuilt; those returning a value give 0,
 * changing no layout.
 */
#include "designer/layout_mode_pending.h"

#include "platform/unbuilt.h"

int buildmenus(int) {
    unbuilt("buildmenus");
    return 0;
}

int move_fields(int, int) {
    unbuilt("move_fields");
    return 0;
}

int select_fields(int, int) {
    unbuilt("select_fields");
    return 0;
}

void draw_selection_frame() {
    unbuilt_drawing("draw_selection_frame");
}
