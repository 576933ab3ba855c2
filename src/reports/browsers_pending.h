// Placeholder for the list browsers and the report browser, not built yet: what the record
// caches use.
#pragma once

#include "common/report_state.h"
#include "reports/report_columns.h" // set_browser_dimensions

#include "reports/list_browsers.h" // item_Browser, contact_Browser, fill_list
