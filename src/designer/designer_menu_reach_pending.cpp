#include "designer/designer_menu_reach_pending.h"

#include "platform/unbuilt.h"

int LayoutEditor() {
    unbuilt("LayoutEditor");
    return 0;
}
int set_theme(int, int16_t, int16_t) {
    unbuilt("set_theme");
    return 0;
}
int set_theme_current(int, int16_t, int16_t, int16_t) {
    unbuilt("set_theme_current");
    return 0;
}
