#include "designer/designer_pending.h"

#include "platform/unbuilt.h"

void buttonsLayout(int) {
    unbuilt("buttonsLayout");
}

void set_window_defaults(int) {
    unbuilt("set_window_defaults");
}
