// Placeholders for order-entry operations and state the sheet answers use, until order entry is
// built; their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>

inline int32_t g_deleted_order = 0;    // number of the sales order last deleted (for the restore)
inline int32_t g_podeleted_order = 0;  // number of the purchase order last deleted
inline int16_t g_return = 0;           // 1 while an order is duplicated as a return
inline int16_t g_add_itemonthefly = 0; // 1 while an unknown item is being added as a new one
inline int16_t g_found_item = 0;       // the row of the item found for the Add to Order window

// Deletes the open order's file, removes it from the order index and logs the deletion.
void delete_order();
// Makes a new active order from the open one (a return when g_return is 1).
void duplicate_order_record();
