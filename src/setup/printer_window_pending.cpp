/*
 * Passes its name to unbuilt and returns 0, ignoring both arguments.
 */
#include "setup/printer_window_pending.h"

#include "platform/unbuilt.h"

int MyPrintersSetupDialog(int, int) {
    unbuilt("MyPrintersSetupDialog");
    return 0;
}
