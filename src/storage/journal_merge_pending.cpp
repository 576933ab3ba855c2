/*
 * Passes the merge's name to unbuilt, then returns 0; nothing is posted here.
 */
#include "storage/journal_merge_pending.h"

#include "platform/unbuilt.h"

int merge_transactions_to_logs() {
    unbuilt("merge_transactions_to_logs");
    return 0;
}
