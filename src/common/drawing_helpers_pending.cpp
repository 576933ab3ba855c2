/*
 * Passes the refresh's name to unbuilt and itself changes no button.
 */
#include "common/drawing_helpers_pending.h"

#include "platform/unbuilt.h"

void color_cell_buttons() {
    unbuilt("color_cell_buttons");
}
