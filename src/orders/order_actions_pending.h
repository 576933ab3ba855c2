// Placeholders for order-entry operations and state the sheet answers use, until order entry is
// built; their owner replaces this file with the topic's header.
#pragma once

#include "common/open_order.h"
#include "orders/line_deletion.h" // delete_order, which callers reached through here
#include "orders/order_copies.h"  // duplicate_order_record, likewise

#include <cstdint>
