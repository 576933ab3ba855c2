// Placeholders for order-entry operations and state the sheet answers use, until order entry is
// built; their owner replaces this file with the topic's header.
#pragma once

#include "common/open_order.h"

#include <cstdint>

// Deletes the open order's file, removes it from the order index and logs the deletion.
void delete_order();
// Makes a new active order from the open one (a return when g_return is 1).
void duplicate_order_record();
