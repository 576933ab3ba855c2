/*
 * Hands each order operation's name to unbuilt, with nothing returned.
 */
#include "orders/order_actions_pending.h"

#include "platform/unbuilt.h"

void delete_order() {
    unbuilt("delete_order");
}

void duplicate_order_record() {
    unbuilt("duplicate_order_record");
}
