// "DB RemoteOrders": the record of orders taken from tablets and the web store (array 5, folder
// 5), each row three texts: a tablet order's file name twice, or "XCARTORDER", the web store's
// unique id and the time.
//
// An order is taken under the file's lock: the record is read again, an order already recorded is
// skipped, the order is saved, then recorded and the file replaced, all before the lock goes. So
// two stations polling at once never take one order twice, and an order whose save failed is not
// recorded (it is taken at the next poll).
#pragma once

#include <functional>
#include <string>

constexpr const char* kRemoteOrdersFile = "DB RemoteOrders";

// Results of take_remote_order besides 0 (taken and recorded).
constexpr int kRemoteOrderSeen = 1;    // already recorded: nothing done
constexpr int kRemoteOrderRefused = 2; // `take` refused it: recorded when `record_refusal`

// Takes one remote order under the lock of "DB RemoteOrders": when no row holds `id` in column 2,
// runs `take` (which answers 0 when the order was saved, kRemoteOrderRefused when it is to be
// recorded without an order, anything else to leave it for the next poll) and records the row
// (column 1, `id`, column 3). 0, kRemoteOrderSeen, kRemoteOrderRefused or a status.
int take_remote_order(const std::string& column1, const std::string& id, const std::string& column3,
                      const std::function<int()>& take);
// True when `id` stands in column 2 of a row of array 5.
bool remote_order_recorded(const std::string& id);
// The texts of a row of array 5.
std::string remote_order_text(int row, int column);
