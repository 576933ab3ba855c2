/*
 * Passes the name of each requested mode switch to unbuilt.
 */
#include "orders/open_order_pending.h"

#include "platform/unbuilt.h"

void switch_to_sales() {
    unbuilt("switch_to_sales");
}

void switch_to_purchasing() {
    unbuilt("switch_to_purchasing");
}
