#include "touchkeys/touchkeys_pending.h"

#include "platform/unbuilt.h"

int button_touchpadsize(int) {
    unbuilt("button_touchpadsize");
    return 0;
}
