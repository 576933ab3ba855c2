#include "orders/order_window_pending.h"

#include "platform/unbuilt.h"

int fadewindow(double) {
    unbuilt_drawing("fadewindow");
    return 0;
}

int keypress_add_item(int) {
    unbuilt("keypress_add_item");
    return 0;
}

int enter_itemtosell() {
    unbuilt("enter_itemtosell");
    return 0;
}

int request_information() {
    unbuilt("request_information");
    return 0;
}
