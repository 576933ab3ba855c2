// Inventory adjustment, window 58 "Adjust Inventory": the stock on hand of items changed one
// scan at a time (receive, remove, count, transfer). Each update moves the item's stock (field 9)
// through the record save, computed on the stock stored under the record's lock so that two
// stations adjusting one item never lose a count, and appends one "11-Adjust" line to the open
// session's journal. The window also steps through the item table, starts a stock import with
// the same action and hands over to the remote item-database update.
#pragma once

#include <string>

// The actions of the "Perform this Action" pop-up (menu 530).
constexpr int kAdjustReceive = 1;
constexpr int kAdjustRemove = 2;
constexpr int kAdjustCount = 3;
constexpr int kAdjustTransfer = 4;

// Results of adjust_stock.
constexpr int kAdjustDone = 0;
constexpr int kAdjustNoId = 1;     // "Enter the Item ID"
constexpr int kAdjustNotFound = 2; // "Item not found"
constexpr int kAdjustBadQty = 3;   // "Enter a valid QTY"
constexpr int kAdjustNotSaved = 4; // the record save failed (reported there)

// Applies one adjustment of the item with the typed ID: the record is read into string list 1
// (it becomes the current item record), its stock moved and saved, and the journal line
// appended. One of the results above.
int adjust_stock(const std::string& typed_id, int action, const std::string& quantity,
                 const std::string& info, const std::string& reference);

// Opens window 58 (creating it when not open) with the focus on the quantity.
int BuildScanInventoryWnd();
// Every control and key event of window 58.
int button_scaninventory(int code);
