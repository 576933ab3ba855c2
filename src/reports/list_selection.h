// Choosing a row in a list: the one notification callback of the item, contact, order and
// report browsers and the matrix, and the scanned-id lookup of order entry.
//
// A click (select) or a double-click on a row becomes the window's action: show the item or
// contact, open the order in the main window, add the item to the open order (queued 15003),
// pick the contact as the order's customer (queued 19003) or hand the item to the touch-key
// editor. The report browser acts by its table (g_browser_header) on the row its hidden column
// C013 names. Only the selection globals are kept; commands run on the next pass of the loop.
#pragma once

#include "platform/browser.h"

#include <cstdint>
#include <string>

// The browsers' notification callback: messages 5 (selected) and 7 (double-clicked) are acted
// on and answer 0; any other message, or any while a find-similar refill runs, answers -1 (the
// store then does its own handling).
int DBItemListNotificationCallback(platform::BrowserRef browser, uint32_t item, int message);

// The scanned-id lookup: g_parent_total := the number of records of table `table` (1 items,
// 2 contacts) among rows 1 .. `count` whose key equals `text` ignoring case (at most 5000). 0.
int browser_showcontact(int32_t count, int table, const std::string& text);

// The order number a search text names: the number itself or an order file name ("Sale-00042");
// 0 when it names none.
int32_t order_number_typed(const std::string& text);
// A posted order opened in the main window as posted orders open, read-only (the order list's
// search for a number it does not list). True when one was opened.
bool open_posted_order(int32_t number);
