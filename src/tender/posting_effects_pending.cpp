/*
 * Each function only reports its own name through unbuilt and then returns 0.
 */
#include "tender/posting_effects_pending.h"

#include "platform/unbuilt.h"

int BuildwPaymentInfo() {
    unbuilt("BuildwPaymentInfo");
    return 0;
}

int remove_fromlocation() {
    unbuilt("remove_fromlocation");
    return 0;
}

int handle_credit_window() {
    unbuilt("handle_credit_window");
    return 0;
}
