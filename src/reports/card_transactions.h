// The Transactions window (64): the day's card log, one row per card log record, searchable,
// with a closing "Total" row over the listed amounts.
//
// Browser item k of the first fill is card log record k; a refill numbers the listed records
// 1, 2, 3 ... and puts the total row at (listed + 2), one number left free. A double-click reads
// the card log record whose number is the item's own record number (each item keeps it), so a
// refill with a search never loads another record; the total row does nothing.
#pragma once

#include "platform/browser.h"

#include <cstdint>
#include <string>
#include <vector>

// The card-transaction browser (0 while the window is not built).
inline platform::BrowserRef gTransListBrowser = 0;
// The card log record of each browser item (entry item - 1; 0 for the total row and the gap).
inline std::vector<int32_t> g_transaction_records;

// Opens the Transactions window, or brings it forward and refills it with an empty search. 0.
int BuildTransactionWindow();
int TransactionBrowser();
// Refills the browser with the card log records holding the search text (any case). 0.
int fill_transactionBrowser(platform::BrowserRef browser, const std::string& search);
// Refills the open Transactions window with the text of its search field 1302; nothing else.
int find_transactions();
// The browser's notifications: 5 (selected) and 7 (double-clicked) handled (0), others -1.
int DBItemNotificationCallback(platform::BrowserRef browser, uint32_t item, int message);
// A double-click on an item: loads its card log record into the card gateway window.
int HandleDBCallback(uint32_t item, int message);
// The kind-10 set-up of the browser: first fill, one item per card log record. 0.
int initialise_transaction_browser(platform::BrowserRef browser);
// The card log record an item of the browser stands for (0: the total row or none).
int32_t transaction_record_of_item(uint32_t item);

// Sets every global above back to its value at program start.
inline void reset_card_transactions() {
    gTransListBrowser = 0;
    g_transaction_records.clear();
}
