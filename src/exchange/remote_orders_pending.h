// Tablet-order import the main loop polls before the exchange topics are built.
#pragma once

#include <cstdint>
#include <string>

// Downloads the tablet order list and imports each new order.
int importDroidOrders();
