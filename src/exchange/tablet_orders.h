// Tablet orders: the order files a tablet exchange server lists in "orders.txt" become open
// orders of type "Mobile Order", each taken once (its name recorded in "DB RemoteOrders").
//
// The list goes to its own scratch table, never over "DB RemoteOrders". An order file that cannot
// be fetched is not recorded (the next poll tries again) and saves no empty order; an order file
// with more lines than an order holds, or with a line that would be worth nothing (an item not
// on file whose price is a word, "two"), is recorded and refused with one notice naming it. The
// order file is removed once its order is saved.
#pragma once

#include <string>
#include <vector>

// The names of the last downloaded "orders.txt", one per line (empty lines kept).
inline std::vector<std::string> g_tablet_list;

// One poll: downloads the list and takes every order file not taken before. Result 0.
int importDroidOrders();
// Adds the item lines of the downloaded order file (array 4, from row 1) to the open order; the
// number of lines added.
int importDroiditems(const std::string& name);

// Sets every global above back to its value at program start.
inline void reset_tablet_orders() {
    g_tablet_list.clear();
}
