#include "designer/designer_pending.h"

#include "platform/unbuilt.h"

int set_font(const platform::Event&) {
    unbuilt("set_font");
    return 0;
}

void buttonsLayout(int) {
    unbuilt("buttonsLayout");
}
