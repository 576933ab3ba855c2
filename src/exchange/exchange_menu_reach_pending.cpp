#include "exchange/exchange_menu_reach_pending.h"

#include "platform/unbuilt.h"

int export_database(int16_t) {
    unbuilt("export_database");
    return 0;
}
int export_browser_session_rebuild() {
    unbuilt("export_browser_session_rebuild");
    return 0;
}
