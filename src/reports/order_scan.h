// The orders browser's scan: an order folder listed into the order list rows.
#pragma once

#include <cstdint>

// Rescans the order files of a folder into the order-list rows, without a progress window (the
// kind is not used; mode 3 builds the order list). Result 0.
int ScanOrders(int16_t kind, int16_t folder, int16_t mode);
// The same for every order: the open, the queued and the posted ones.
int ScanEveryOrder();
