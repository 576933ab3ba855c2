// Placeholders of the Security Setup window until its controls can be made.
#include "drawer/security_setup.h"

#include "platform/unbuilt.h"

int BuildPasswordWnd() {
    unbuilt("BuildPasswordWnd");
    return 0;
}
int button_password(int) {
    unbuilt("button_password");
    return 0;
}
int click_employee_class() {
    unbuilt("click_employee_class");
    return 0;
}
