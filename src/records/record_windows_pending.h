// Item, contact and document-layout window operations that the shell's routing calls, until
// the record windows are built; their owner replaces this file with the topic's header.
#pragma once

#include "records/add_contact.h"
#include "records/field_editing.h" // EditDone, EditField, doubleclickfield, built
#include "records/file_maintenance.h"
#include "records/find_window.h"
#include "records/inventory_adjustment.h"
#include "records/kit_components.h"
#include "records/options_window.h"    // the built options window the same callers use
#include "records/order_field_entry.h" // request_selection, built
#include "records/record_windows.h"    // the built window operations the same callers use
#include "records/special_pricing.h"

#include <cstdint>
#include <string>

// 1 while Find Again repeats the last search.
inline int16_t g_find_again = 0;

// Sets every global above back to its value at program start.
inline void reset_record_windows() {
    g_find_again = 0;
}
