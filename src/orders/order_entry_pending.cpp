/*
 * Each operation ignores its arguments, passes its own name to unbuilt and returns 0, so callers
 * get the same result whatever line or order they name.
 */
#include "orders/order_entry_pending.h"

#include "platform/unbuilt.h"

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

int delete_transaction(int32_t) {
    unbuilt("delete_transaction");
    return 0;
}
