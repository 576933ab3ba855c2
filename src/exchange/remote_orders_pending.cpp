#include "exchange/remote_orders_pending.h"

#include "platform/unbuilt.h"

int importDroidOrders() {
    unbuilt("importDroidOrders");
    return 0;
}
