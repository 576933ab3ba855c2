// Placeholders for the report browser's order scan and report counter, until they are built;
// their owner replaces this file with the topic's header.
#pragma once

#include "common/report_state.h"

#include <cstdint>

// Rescans the order files of a folder into the order-list rows (the kind is not used).
int ScanOrders(int16_t kind, int16_t folder, int16_t mode);
