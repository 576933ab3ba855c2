/*
 * Ignores both arguments, reports through unbuilt and returns 0.
 */
#include "drawer/time_clock_pending.h"

#include "platform/unbuilt.h"

int TimeClockButton(int16_t, int16_t) {
    unbuilt("TimeClockButton");
    return 0;
}
