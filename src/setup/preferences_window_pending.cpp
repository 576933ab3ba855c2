/*
 * Each function here passes its own name to unbuilt or unbuilt_drawing and returns 0; arguments
 * are ignored and no state changes here.
 */
#include "setup/preferences_window_pending.h"

#include "platform/unbuilt.h"

int keypress_prefs(int) {
    unbuilt("keypress_prefs");
    return 0;
}

int print_attributes() {
    unbuilt_drawing("print_attributes");
    return 0;
}

int printer_setup(int) {
    unbuilt("printer_setup");
    return 0;
}

int Web(const std::string&) {
    unbuilt("Web");
    return 0;
}

int update_prefs(int) {
    unbuilt("update_prefs");
    return 0;
}
