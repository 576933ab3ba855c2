/*
 * Lets callers of the security operations link by passing each function's name to unbuilt,
 * ignoring the arguments.
 */
#include "drawer/security_pending.h"

#include "platform/unbuilt.h"

void BuildPassWordAuthWnd(int16_t, int16_t) {
    unbuilt("BuildPassWordAuthWnd");
}
void EnableEdit(int16_t) {
    unbuilt("EnableEdit");
}
void DisableEdit(int16_t) {
    unbuilt("DisableEdit");
}
void clear_drawer_window() {
    unbuilt("clear_drawer_window");
}
