// Placeholder for the list browsers and the report browser, not built yet: what the record
// caches use.
#pragma once

#include "common/report_state.h"
#include "reports/report_columns.h" // set_browser_dimensions

#include <cstdint>
#include <string_view>

// Refill the open item list (window 21) / contact list (window 22) from the row tables,
// keeping the rows that hold the text in any column; nothing when the window is not open.
int item_Browser(int browser, std::string_view text);
int contact_Browser(int browser, std::string_view text);
// Refills the order list (window 33) with the orders holding the text.
int fill_list(std::string_view text);
