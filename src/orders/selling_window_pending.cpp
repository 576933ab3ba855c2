/*
 * Notes the call through unbuilt and returns 0.
 */
#include "orders/selling_window_pending.h"

#include "platform/unbuilt.h"

int MakeOrderWindow() {
    unbuilt("MakeOrderWindow");
    return 0;
}
