// Posting the order's lines into their item records: stock, the dates of the last sale or
// receipt, sales or purchase totals, cost and profit, the monthly history, the stock of a
// bundle's components, and the sale of a gift card; then the order into its contact's history.
//
// Every change of an item record is a posting effect (posting_effects.h), written at the
// posting's commit and applied under the record's lock to the record as it is then: two stations
// selling one item at once both count. The arithmetic that needs the record (packs, cost, the
// class) reads it when the order is posted.
#pragma once

// Walks the open order's lines 1-200 into their item records (sales mode 0 takes stock out,
// purchase mode 1 puts it in) and leaves g_savings and g_points_total; then records the order in
// the contact's history. 0.
int process_the_order();
