#include "tender/payment_window_pending.h"

#include "platform/unbuilt.h"

int cardscan_started() {
    unbuilt("cardscan_started");
    return 0;
}

int post_to_complete() {
    unbuilt("post_to_complete");
    return 0;
}

int payment() {
    unbuilt("payment");
    return 0;
}

int changeQty(int) {
    unbuilt("changeQty");
    return 0;
}

int BuildPrefsWindow() {
    unbuilt("BuildPrefsWindow");
    return 0;
}
