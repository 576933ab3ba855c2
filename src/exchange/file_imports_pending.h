// The file imports the record windows start, until the exchange topics are built.
#pragma once

#include <string>

#include "exchange/file_import.h"

// Imports the photo-lab order file of a six-digit order number into the open order: the row it
// was found at (above 0), 0 when it reported its own failure, below 0 for a text that is no
// six-digit number.
int search_keldaron_order_filename(const std::string& text);
