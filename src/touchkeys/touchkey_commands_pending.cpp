#include "touchkeys/touchkey_commands_pending.h"

#include "platform/unbuilt.h"

int EditTouchKey(int16_t) {
    unbuilt("EditTouchKey");
    return 0;
}

int FloatingWindow(int16_t) {
    unbuilt("FloatingWindow");
    return 0;
}
