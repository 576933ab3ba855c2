/*
 * Reports the name FloatingWindow through unbuilt, ignores its argument and returns 0.
 */
#include "touchkeys/touchkey_commands_pending.h"

#include "platform/unbuilt.h"

int FloatingWindow(int16_t) {
    unbuilt("FloatingWindow");
    return 0;
}
