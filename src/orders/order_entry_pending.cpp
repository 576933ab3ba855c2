#include "orders/order_entry_pending.h"

#include "platform/unbuilt.h"

int print_payment_window(int16_t) {
    unbuilt_drawing("print_payment_window");
    return 0;
}

int ghost_window(int16_t) {
    unbuilt_drawing("ghost_window");
    return 0;
}

int ResizeLayout() {
    unbuilt("ResizeLayout");
    return 0;
}

int close_combo(int16_t, const std::string&) {
    unbuilt("close_combo");
    return 0;
}

int copy_line(int) {
    unbuilt("copy_line");
    return 0;
}

int paste_line(int) {
    unbuilt("paste_line");
    return 0;
}

int delete_line(int) {
    unbuilt("delete_line");
    return 0;
}

int KeyNextOrder(int) {
    unbuilt("KeyNextOrder");
    return 0;
}

int scroll_order_up() {
    unbuilt("scroll_order_up");
    return 0;
}

int scroll_order_down() {
    unbuilt("scroll_order_down");
    return 0;
}

int delete_transaction(int32_t) {
    unbuilt("delete_transaction");
    return 0;
}
