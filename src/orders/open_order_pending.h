// Placeholder for open-order state that storage reads and writes, until order entry is built.
// Order entry replaces this file with its own headers.
#pragma once

#include "common/open_order.h"

#include <cstdint>
#include <string>

// Switch the selling window and gSM to sales or purchase mode (built in orders/order_modes).
int switch_to_sales();
int switch_to_purchasing();
