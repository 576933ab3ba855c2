#include "designer/designer_buttons_pending.h"

#include "platform/unbuilt.h"

int layoutButtons(int) {
    unbuilt("layoutButtons");
    return 0;
}

int set_cell_defaults(int) {
    unbuilt("set_cell_defaults");
    return 0;
}
