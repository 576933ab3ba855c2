#include "designer/designer_pending.h"

#include "platform/unbuilt.h"

void buttonsLayout(int) {
    unbuilt("buttonsLayout");
}

