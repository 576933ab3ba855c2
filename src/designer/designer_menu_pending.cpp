/*
 * Passes its name to unbuilt and returns 0, selecting nothing.
 */
#include "designer/designer_menu_pending.h"

#include "platform/unbuilt.h"

int select_all_fields(int) {
    unbuilt("select_all_fields");
    return 0;
}
