#include "exchange/kiosk_pending.h"

#include "platform/unbuilt.h"

int doVUSKscript(int) {
    unbuilt("doVUSKscript");
    return 0;
}
