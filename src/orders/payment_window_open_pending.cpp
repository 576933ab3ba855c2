/*
 * Answers 1 when entry 1 of the open order is longer than one character.
 */
#include "orders/payment_window_open_pending.h"

#include "common/open_order.h"
#include "platform/unbuilt.h"
#include "storage/list_files.h"

int update_all_transactions() {
    unbuilt("update_all_transactions");
    return CFIndexGet(g_invoice_array, 1).size() > 1 ? 1 : 0;
}
