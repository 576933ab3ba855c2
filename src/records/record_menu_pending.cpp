/*
 * Each call passes its own name to unbuilt and returns 0, opening no window itself.
 */
#include "records/record_menu_pending.h"

#include "platform/unbuilt.h"

int build_findwindow() {
    unbuilt("build_findwindow");
    return 0;
}

int BuildScanInventoryWnd() {
    unbuilt("BuildScanInventoryWnd");
    return 0;
}

int Init_specialpricing() {
    unbuilt("Init_specialpricing");
    return 0;
}
