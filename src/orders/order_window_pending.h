// Order-window operations the shell uses before the order window is built.
#pragma once

#include "common/notices.h"
#include "common/open_order.h"
#include "orders/add_item_window.h" // the Add to Order window, its entry state and buttons
#include "orders/amount_requests.h" // request_information
#include "orders/item_entry.h"      // keypress_add_item

#include <cstdint>
#include <string>

#include "orders/order_scrolling.h" // fadewindow, which callers reached through here
