/*
 * Each function passes its own name to unbuilt, ignores its arguments and returns 0, which from
 * import_vuskfile means nothing was read.
 */
#include "exchange/kiosk_pending.h"

#include "platform/unbuilt.h"

int doVUSKscript(int) {
    unbuilt("doVUSKscript");
    return 0;
}

int import_vuskfile(const std::string&, int, int) {
    unbuilt("import_vuskfile");
    return 0;
}

int send_vusk(int, const std::string&) {
    unbuilt("send_vusk");
    return 0;
}

int save_replyfile() {
    unbuilt("save_replyfile");
    return 0;
}
