/*
 * Passes the routine's name to unbuilt and ignores the mode; no card state is cleared here.
 */
#include "tender/card_state_pending.h"

#include "platform/unbuilt.h"

int clearallmercurydata(int) {
    unbuilt("clearallmercurydata");
    return 0;
}
