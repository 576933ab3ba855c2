// The file imports the record windows start, until the exchange topics are built.
#pragma once

#include "exchange/file_import.h"  // import_file
#include "exchange/kiosk_orders.h" // search_keldaron_order_filename
