/*
 * Each handler leaves its int argument unnamed and unread, passes its own name to unbuilt and
 * returns 0.
 */
#include "records/record_keys_pending.h"

#include "platform/unbuilt.h"

int handle_find_window(int) {
    unbuilt("handle_find_window");
    return 0;
}

int keypress_add_customer(int) {
    unbuilt("keypress_add_customer");
    return 0;
}

int button_scanid(int) {
    unbuilt("button_scanid");
    return 0;
}

int button_scaninventory(int) {
    unbuilt("button_scaninventory");
    return 0;
}
