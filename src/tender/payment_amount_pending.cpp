/*
 * Hands the call to unbuilt() under its own name; no payment field changes here.
 */
#include "tender/payment_amount_pending.h"

#include "platform/unbuilt.h"

void payment_amount_to_balance() {
    unbuilt("payment_amount_to_balance");
}
