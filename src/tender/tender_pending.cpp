/*
 * Each operation reports its name to unbuilt() and returns 0, except init_usb(), whose -1 means
 * not ready.
 */
#include "tender/tender_pending.h"

#include "platform/unbuilt.h"

int GetPrefValues(int) {
    unbuilt("GetPrefValues");
    return 0;
}

int init_usb() {
    unbuilt("init_usb");
    return -1;
}

int sendUSBreport(int, int, int) {
    unbuilt("sendUSBreport");
    return 0;
}

int InstallApplicationEventHandler() {
    unbuilt("InstallApplicationEventHandler");
    return 0;
}
