/*
 * Stubs for three window operations: each passes its own name to unbuilt and returns 0.
 */
#include "records/record_windows_pending.h"

#include "platform/unbuilt.h"

int button_addcustomer(int) {
    unbuilt("button_addcustomer");
    return 0;
}

int file_maintbutton(int) {
    unbuilt("file_maintbutton");
    return 0;
}

int BuildAddCustomerWnd() {
    unbuilt("BuildAddCustomerWnd");
    return 0;
}
