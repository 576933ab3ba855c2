// Deleting order lines and whole orders, keeping what Undo needs.
//
// Rules that hold on every road:
//   1. Only an open order (status 1) loses lines or is deleted; a posted order is undone only by
//      a credit memo. Lines are never journalled before posting, so nothing else is reversed.
//   2. An order holding a payment (entry 302 not zero) is not deleted: payments are journalled
//      when taken, so the payment is refunded first.
//   3. Lines already sent to their print destination (companion field 10 "X") are removed only
//      after authorisation level 13 while security is on.
//   4. delete_order is all or nothing: the copy kept for Undo in the deleted-records folder is
//      written first, then the order file is removed; only then is the order emptied. A failure
//      leaves the order open and unchanged and returns the failure's status.
#pragma once

#include <cstdint>
#include <string>

// delete_order's results besides 0 and a file error.
constexpr int kOrderNotOpen = 1;    // no open order, a posted or a logged one
constexpr int kOrderHasPayment = 2; // a payment was taken on the order
// delete_transaction's result when the line waits for authorisation.
constexpr int kLineNeedsAuthorisation = 3;

// Removes line `line` (1-200) with its companion; the lines below move up. Result 0 (also for a
// line outside 1-200, which is left alone), kOrderNotOpen or kLineNeedsAuthorisation.
int delete_transaction(int32_t line);
// Cuts the selected lines to the line clipboard, or removes the last line when none is
// selected. Result 0.
int delete_line(int mode = 0);
// Deletes the open order (rules above); `number` is only logged. 0 when deleted.
int delete_order(int32_t number);
// Deletes the open order, logging g_ordernumber.
int delete_order();
// Removes the order list's row of an order file name, when listed.
void remove_order_list_row(const std::string& name);
