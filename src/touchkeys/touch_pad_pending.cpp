/*
 * Each operation here ignores its arguments, reports its own name through unbuilt and returns 0.
 */
#include "touchkeys/touch_pad_pending.h"

#include "platform/unbuilt.h"

int button_touchpad(int) {
    unbuilt("button_touchpad");
    return 0;
}

int onscreen_keyboard(int, int) {
    unbuilt("onscreen_keyboard");
    return 0;
}

int FloatingWindow(int) {
    unbuilt("FloatingWindow");
    return 0;
}
