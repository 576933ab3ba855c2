/*
 * Passes its name to unbuilt and returns 0, opening no window.
 */
#include "designer/field_label_pending.h"

#include "platform/unbuilt.h"

int BuildFieldEditWnd() {
    unbuilt("BuildFieldEditWnd");
    return 0;
}
