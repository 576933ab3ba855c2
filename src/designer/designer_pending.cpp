#include "designer/designer_pending.h"

#include "platform/unbuilt.h"

int set_font(const platform::Event&) {
    unbuilt("set_font");
    return 0;
}

void buttonsLayout(int) {
    unbuilt("buttonsLayout");
}

int print_a_barcode(int16_t, const std::string&) {
    unbuilt_drawing("print_a_barcode");
    return 0;
}

int makehelptag(int16_t, int16_t, int16_t, int16_t) {
    unbuilt_drawing("makehelptag");
    return 0;
}

