/*
 * Passes its own name to unbuilt and returns 0 without using row.
 */
#include "exchange/kiosk_report_pending.h"

#include "platform/unbuilt.h"

int vusk_report_build(int, int32_t) {
    unbuilt("vusk_report_build");
    return 0;
}
