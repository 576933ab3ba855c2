/*
 * Placeholders: each call reports its name through unbuilt and returns 0.
 */
#include "exchange/kiosk_counts_pending.h"

#include "platform/unbuilt.h"

int IsAppRunning(const std::string&) {
    unbuilt("IsAppRunning");
    return 0;
}

int vusk_endprintercounts() {
    unbuilt("vusk_endprintercounts");
    return 0;
}
