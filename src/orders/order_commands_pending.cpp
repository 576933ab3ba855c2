/*
 * Passes the sheet's name to unbuilt_drawing and returns 0, ignoring both arguments.
 */
#include "orders/order_commands_pending.h"

#include "platform/unbuilt.h"

int show_my_progress_sheet(int16_t, int16_t) {
    unbuilt_drawing("show_my_progress_sheet");
    return 0;
}
