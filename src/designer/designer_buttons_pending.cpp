#include "designer/designer_buttons_pending.h"

#include "platform/unbuilt.h"


int set_cell_defaults(int) {
    unbuilt("set_cell_defaults");
    return 0;
}
