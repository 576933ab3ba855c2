/*
 * Passes the callback's name to unbuilt and answers -1 for every message.
 */
#include "reports/list_actions_pending.h"

#include "platform/unbuilt.h"

int DBItemListNotificationCallback(platform::BrowserRef, uint32_t, int) {
    unbuilt("DBItemListNotificationCallback");
    return -1;
}
