#include "tender/posting_effects_pending.h"

#include "platform/unbuilt.h"

int process_the_order() {
    unbuilt("process_the_order");
    return 0;
}

int record_contact_order(int16_t) {
    unbuilt("record_contact_order");
    return 0;
}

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
