// Placeholders for order-entry operations the internal commands call, until order entry builds
// them; their owner replaces this file with the topic's header.
#pragma once

#include "orders/line_repricing.h" // update_order_record, which callers reached through here

#include <cstdint>

// Shows the progress window as a sheet (kind, window).
int show_my_progress_sheet(int16_t kind, int16_t window);
