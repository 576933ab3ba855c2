/*
 * Reports the fade as unbuilt drawing, ignores the opacity, returns 0.
 */
#include "orders/order_window_pending.h"

#include "platform/unbuilt.h"

int fadewindow(double) {
    unbuilt_drawing("fadewindow");
    return 0;
}
