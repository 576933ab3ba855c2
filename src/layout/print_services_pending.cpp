/*
 * Both functions report their own name as unbuilt and return 0, so filter_printline leaves out no
 * line.
 */
#include "layout/print_services_pending.h"

#include "platform/unbuilt.h"

int16_t filter_printline(int16_t) {
    unbuilt("filter_printline");
    return 0;
}

int printer_a_barcode(int16_t, int16_t) {
    unbuilt_drawing("printer_a_barcode");
    return 0;
}
