#include "orders/order_window_pending.h"

#include "platform/unbuilt.h"

int fadewindow(double) {
    unbuilt("fadewindow");
    return 0;
}

int keypress_add_item(int) {
    unbuilt("keypress_add_item");
    return 0;
}

