/*
 * Answers ScanOrders by passing its name to unbuilt and returning 0.
 */
#include "reports/order_scan_pending.h"

#include "platform/unbuilt.h"

int ScanOrders(int16_t, int16_t, int16_t) {
    unbuilt("ScanOrders");
    return 0;
}
