/*
 * Hands print_window calls to unbuilt_drawing by name, ignoring the argument.
 */
#include "layout/layout_engine_pending.h"

#include "platform/unbuilt.h"

void print_window(int16_t) {
    unbuilt_drawing("print_window");
}
