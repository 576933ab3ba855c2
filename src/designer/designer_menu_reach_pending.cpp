/*
 * Passes its name to unbuilt and returns 0, changing no theme.
 */
#include "designer/designer_menu_reach_pending.h"

#include "platform/unbuilt.h"

int set_theme(int, int16_t, int16_t) {
    unbuilt("set_theme");
    return 0;
}
