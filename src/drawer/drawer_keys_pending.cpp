/*
 * Each function here hands its own name to unbuilt and returns 0, so a caller gets the same result
 * whatever it passes.
 */
#include "drawer/drawer_keys_pending.h"

#include "platform/unbuilt.h"

int keypress_reconcile(int) {
    unbuilt("keypress_reconcile");
    return 0;
}

int keypress_cashdrawer(int) {
    unbuilt("keypress_cashdrawer");
    return 0;
}

int button_password(int) {
    unbuilt("button_password");
    return 0;
}

int button_passwordauth(int, int) {
    unbuilt("button_passwordauth");
    return 0;
}

int check_sales(int) {
    unbuilt("check_sales");
    return 0;
}

int print_display_pole(const std::string& text, int line) {
    if (g_display_pole_standin) return g_display_pole_standin(text, line);
    unbuilt("print_display_pole");
    return 0;
}

int init_serial_ports() {
    unbuilt("init_serial_ports");
    return 0;
}
