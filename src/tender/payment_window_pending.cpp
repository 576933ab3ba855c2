/*
 * BuildPrefsWindow builds nothing here: it hands its name to unbuilt, then returns 0.
 */
#include "tender/payment_window_pending.h"

#include "platform/unbuilt.h"

int BuildPrefsWindow() {
    unbuilt("BuildPrefsWindow");
    return 0;
}
