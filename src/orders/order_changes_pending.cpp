/*
 * Reports either order change through unbuilt, then gives 0.
 */
#include "orders/order_changes_pending.h"

#include "platform/unbuilt.h"

int splitorder() {
    unbuilt("splitorder");
    return 0;
}

int update_transaction(int32_t) {
    unbuilt("update_transaction");
    return 0;
}
