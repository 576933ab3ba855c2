/*
 * Reports each call by name through unbuilt and returns 0, so the shell's routing can call these
 * operations; scan_clerk thus finds no clerk.
 */
#include "drawer/clerk_session_pending.h"

#include "platform/unbuilt.h"

int ClearEdit(int32_t, int) {
    unbuilt("ClearEdit");
    return 0;
}

int scan_clerk(const std::string&) {
    unbuilt("scan_clerk");
    return 0;
}

int MakeSessionWindow() {
    unbuilt("MakeSessionWindow");
    return 0;
}

int handle_reconcile(int) {
    unbuilt("handle_reconcile");
    return 0;
}

int button_click_cashdrawer(int, int) {
    unbuilt("button_click_cashdrawer");
    return 0;
}
